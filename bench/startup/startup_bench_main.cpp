// The start-up benchmark: alternating timed starts of the bare program and
// of quorvell.exe in one Wine session, so that the session's own start-up
// (wineserver, the desktop) is paid before the first run and counted in none.
//
//   startup_bench [--pairs N] [--warmup N] BARE_EXE QUORVELL_EXE
//
// Each pair starts both programs, in the order bare, quorvell on even pairs
// and quorvell, bare on odd ones, so that a slow drift of the machine falls
// on both sides alike. Warm-up pairs (the first starts read the libraries from
// disk) are run first and not counted. Prints one line per counted start,
//   run <pair> bare|quorvell visible_ms=... exit_ms=... peak_working_set=...
// then the medians,
//   median bare|quorvell visible_ms=... exit_ms=... peak_working_set=... runs=N
// and the ratios of the medians,
//   ratio visible=... exit=...
// Exit codes: 0 every start succeeded, 1 a start failed, 2 bad command line.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "median.h"
#include "timed_start.h"

namespace {

struct Program {
  const char* label;
  std::wstring executable;
  std::vector<double> visible_ms;
  std::vector<double> exit_ms;
  std::vector<double> peak_working_set;
};

int Usage() {
  std::fputs(
      "usage: startup_bench [--pairs N] [--warmup N] BARE_EXE QUORVELL_EXE\n",
      stderr);
  return 2;
}

// False (after saying why) when the start failed.
bool RunOnce(Program& program, int pair, bool counted) {
  const TimedStart start = TimeStart(program.executable);
  if (!start.ok) {
    std::fprintf(stderr, "startup_bench: %s (%ls): %s\n", program.label,
                 program.executable.c_str(), start.failure.c_str());
    return false;
  }
  if (!counted) return true;
  program.visible_ms.push_back(start.visible_ms);
  program.exit_ms.push_back(start.exit_ms);
  program.peak_working_set.push_back(
      static_cast<double>(start.peak_working_set));
  std::printf("run %d %s visible_ms=%.3f exit_ms=%.3f peak_working_set=%zu\n",
              pair, program.label, start.visible_ms, start.exit_ms,
              static_cast<size_t>(start.peak_working_set));
  std::fflush(stdout);
  return true;
}

void PrintMedians(const Program& program) {
  std::printf(
      "median %s visible_ms=%.3f exit_ms=%.3f peak_working_set=%.0f runs=%zu\n",
      program.label, Median(program.visible_ms), Median(program.exit_ms),
      Median(program.peak_working_set), program.visible_ms.size());
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  int pairs = 40;
  int warmup = 2;
  std::vector<std::wstring> executables;
  for (int i = 1; i < argc; ++i) {
    const std::wstring argument = argv[i];
    if ((argument == L"--pairs" || argument == L"--warmup") && i + 1 < argc) {
      const int value = static_cast<int>(std::wcstol(argv[++i], nullptr, 10));
      if (value < 0) return Usage();
      (argument == L"--pairs" ? pairs : warmup) = value;
    } else {
      executables.push_back(argument);
    }
  }
  if (executables.size() != 2 || pairs < 1) return Usage();

  Program bare{"bare", executables[0], {}, {}, {}};
  Program quorvell{"quorvell", executables[1], {}, {}, {}};
  for (int pair = -warmup; pair < pairs; ++pair) {
    const bool counted = pair >= 0;
    const bool bare_first = (pair + warmup) % 2 == 0;
    Program& first = bare_first ? bare : quorvell;
    Program& second = bare_first ? quorvell : bare;
    if (!RunOnce(first, pair, counted) || !RunOnce(second, pair, counted)) {
      return 1;
    }
  }

  PrintMedians(bare);
  PrintMedians(quorvell);
  std::printf("ratio visible=%.4f exit=%.4f\n",
              Median(quorvell.visible_ms) / Median(bare.visible_ms),
              Median(quorvell.exit_ms) / Median(bare.exit_ms));
  return 0;
}
