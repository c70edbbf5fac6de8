// The cost of one routed message: each message that the shell's windows
// handle, and one that they pass on, is handed to Win32Window::StaticWindowProc
// of a running host window, as the system hands a message to a window's
// procedure, and the same message to the procedure of a bare window that
// only calls DefWindowProcW. Both run on the simulated Win32 with its call
// log on, as the unit tests run; the ratio of the two times is the price of
// the shell's routing (the engine's hook, the font reload, the base
// handler's work) over the simulation's least.
//
// Counters of each benchmark, per message:
//   allocs        every heap allocation, the simulation's logging included
//                 (it formats each call and delivery as text);
//   shell_allocs  those made outside the platform's functions, that is by
//                 the shell and its client classes themselves: target 0.
//                 Messages that the platform delivers back to the shell
//                 during a call (the WM_WINDOWPOSCHANGING of a move, say)
//                 count on the platform's side.
#include <benchmark/benchmark.h>

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "allocation_counter.h"
#include "message_routing_fixture.h"
#include "platform_call_scope.h"
#include "routed_messages.h"
#include "win32_window.h"

namespace {

// How many messages go by between two emptyings of the simulation's log.
constexpr std::int64_t kLogPeriod = 4096;

using WindowProcedure = LRESULT(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);

void RouteMessage(benchmark::State& state, const RoutedMessage& routed,
                  bool through_shell) {
  const MessageRoutingFixture fixture;
  const HWND window =
      through_shell ? fixture.shell_window() : fixture.bare_window();
  const WindowProcedure procedure =
      through_shell ? &Win32Window::StaticWindowProc
                    : &MessageRoutingFixture::BareWindowProc;

  RECT window_rect{};
  GetWindowRect(window, &window_rect);
  RECT client_rect{};
  GetClientRect(window, &client_rect);
  LPARAM lparam = routed.lparam;
  if (routed.parameter == Parameter::kClientSize) {
    lparam = MAKELPARAM(client_rect.right, client_rect.bottom);
  } else if (routed.parameter == Parameter::kWindowRect) {
    lparam = reinterpret_cast<LPARAM>(&window_rect);
  }

  ResetAllocationCount();
  std::int64_t messages = 0;
  for (auto _ : state) {
    StartCountingAllocations();
    benchmark::DoNotOptimize(
        procedure(window, routed.message, routed.wparam, lparam));
    StopCountingAllocations();
    if (++messages % kLogPeriod == 0) {
      state.PauseTiming();
      MessageRoutingFixture::ForgetCallLog();
      state.ResumeTiming();
    }
  }

  state.SetLabel(routed.handled ? "handled" : "unhandled");
  const AllocationCount counted = CountedAllocations();
  const double per_message = messages == 0 ? 0 : 1.0 / messages;
  state.counters["allocs"] = static_cast<double>(counted.all) * per_message;
  state.counters["shell_allocs"] =
      static_cast<double>(counted.outside_platform) * per_message;
}

// The figures rest on the counter: make sure, every run, that it sees an
// allocation of the shell's and tells one inside the platform apart.
void CheckAllocationCounter() {
  static void* volatile kept;
  ResetAllocationCount();
  StartCountingAllocations();
  kept = ::operator new(16);
  ::operator delete(kept);
  {
    const PlatformCallScope platform;
    kept = ::operator new(16);
    ::operator delete(kept);
  }
  StopCountingAllocations();
  const AllocationCount counted = CountedAllocations();
  if (counted.all != 2 || counted.outside_platform != 1) {
    std::fprintf(stderr,
                 "route_message_benchmark: the allocation counter counted %lld "
                 "(%lld outside the platform) of 2 (1)\n",
                 static_cast<long long>(counted.all),
                 static_cast<long long>(counted.outside_platform));
    std::exit(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  CheckAllocationCounter();
  for (const RoutedMessage& routed : kRoutedMessages) {
    const std::string name = std::string("route/") + routed.name;
    benchmark::RegisterBenchmark(
        (name + "/quorvell").c_str(),
        [&routed](benchmark::State& state) { RouteMessage(state, routed, true); });
    benchmark::RegisterBenchmark(
        (name + "/bare").c_str(),
        [&routed](benchmark::State& state) { RouteMessage(state, routed, false); });
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
