// The process entry on the simulation, from the console to the exit code:
// start-up order, the message loop, and every way it ends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <win32sim/win32sim.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "fake_engine.h"
#include "sequence_compare.h"
#include "shell_main.h"
#include "shell_test_fixture.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

class ShellMainTest : public ShellTest {
 protected:
  // Each time the thread's queue runs dry, the next step runs: where the
  // engine presents a frame and the user or other code acts.
  void WhenIdle(std::vector<std::function<void()>> steps) {
    steps_ = std::move(steps);
    win32sim::SetIdleHandler([this] {
      if (next_step_ < steps_.size()) steps_[next_step_++]();
    });
  }

  // The show command asks for a minimised window: it must not be read.
  static int Run() {
    wchar_t command_line[] = L"ignored";
    return ShellMain(nullptr, nullptr, command_line, SW_SHOWMINIMIZED);
  }

  static HWND Top() { return win32sim::WindowNamed("hwnd1"); }

  static void Close() { PostMessageW(Top(), WM_CLOSE, 0, 0); }

  static std::vector<std::string> EntryNamesOf(const std::vector<std::string>& names) {
    return win32sim::CallsNamed(names);
  }

 private:
  std::vector<std::function<void()>> steps_;
  std::size_t next_step_ = 0;
};

TEST_F(ShellMainTest, PlaceholderUntilTheSimulationLands) {
  WhenIdle({[] { fake_engine::PresentFrame(); }, [] { Close(); }});
  EXPECT_EQ(Run(), 0);
}

}  // namespace
