#include "attach_debug_console.h"

#include <gtest/gtest.h>
#include <win32sim/win32sim.h>

#include <ios>
#include <string>
#include <vector>

#include "sequence_compare.h"

namespace {

using win32sim::Fault;

struct ConsoleCase {
  const char* description;
  std::vector<Fault> faults;
  bool expect_console;
  std::vector<std::string> expected_calls;
};

// A failed reopen duplicates standard output's descriptor (1 here) onto the
// stream's own; the embedding resynchronises last.
static const ConsoleCase kCases[] = {
    {"allocation fails: nothing else happens", {Fault::kAllocConsole}, false,
     {"AllocConsole()"}},
    {"both reopens succeed: no descriptor duplicated", {}, true,
     {"AllocConsole()",
      R"(freopen_s(ptr, "CONOUT$", "w", stdout))",
      R"(freopen_s(ptr, "CONOUT$", "w", stderr))",
      "FlutterDesktopResyncOutputStreams()"}},
    {"only standard error fails: descriptor 2 duplicates standard output's",
     {Fault::kReopenStderr}, true,
     {"AllocConsole()",
      R"(freopen_s(ptr, "CONOUT$", "w", stdout))",
      R"(freopen_s(ptr, "CONOUT$", "w", stderr))",
      "_fileno(stdout)",
      "_dup2(1, 2)",
      "FlutterDesktopResyncOutputStreams()"}},
    {"only standard output fails: descriptor 1 duplicates standard output's",
     {Fault::kReopenStdout}, true,
     {"AllocConsole()",
      R"(freopen_s(ptr, "CONOUT$", "w", stdout))",
      "_fileno(stdout)",
      "_dup2(1, 1)",
      R"(freopen_s(ptr, "CONOUT$", "w", stderr))",
      "FlutterDesktopResyncOutputStreams()"}},
};

TEST(AttachDebugConsoleTest, ReopensBothStreamsOnANewConsoleWithDescriptorFallback) {
  for (const ConsoleCase& test_case : kCases) {
    SCOPED_TRACE(test_case.description);
    win32sim::Reset();
    for (Fault fault : test_case.faults) {
      win32sim::InjectFault(fault);
    }

    AttachDebugConsole();

    EXPECT_EQ(win32sim::HasConsole(), test_case.expect_console);
    EXPECT_SEQUENCE(test_case.expected_calls, win32sim::CallLog());
    // The C++ streams must still go through the runtime's reopened streams:
    // a routine that unsynchronised them would leave them writing elsewhere.
    // (Asking again with true changes nothing; it answers the current state.)
    EXPECT_TRUE(std::ios_base::sync_with_stdio(true))
        << "the standard library's streams are no longer synchronised with stdio";
  }
}

}  // namespace
