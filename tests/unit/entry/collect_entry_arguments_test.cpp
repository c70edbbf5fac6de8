/*
 * Checks CollectEntryArguments against the simulated Win32 layer, one table row at a time. Each
 * row resets the simulator, sets the command line and may inject a fault that fails its first
 * matching call. It then compares the returned UTF-8 arguments, the order of call names and the
 * count of live LocalAlloc blocks. CallNames cuts every log entry down to its name, so the rows
 * compare call order without argument text.
 */
#include "collect_entry_arguments.h"

#include <gtest/gtest.h>
#include <win32sim/win32sim.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sequence_compare.h"

namespace {

struct ArgumentsCase {
  const char* description;
  std::u16string_view command_line;
  std::optional<win32sim::Fault> fault;  // fails the first call it applies to
  std::vector<std::string> expected_arguments;
  std::vector<std::string> expected_calls;  // entry names of the call log
};

constexpr const char* kConvert = "WideCharToMultiByte";

// Counting conversion calls: in the row with "" and x, the empty argument stops after its size
// pass and x takes two calls, giving 3. In the surrogate row, the middle argument fails its size
// pass, giving 2 + 1 + 2 = 5. In the non-ASCII row, 2 + 2 gives 4.
static const ArgumentsCase kCases[] = {
    {"only the program name: no arguments, array still released",
     u"quorvell.exe", std::nullopt, {},
     {"GetCommandLineW", "CommandLineToArgvW", "LocalFree"}},
    {"an empty quoted argument keeps its place before x",
     u"quorvell.exe \"\" x", std::nullopt, {"", "x"},
     {"GetCommandLineW", "CommandLineToArgvW", kConvert, kConvert, kConvert, "LocalFree"}},
    {"an unpaired surrogate empties only its own argument",
     u"quorvell.exe before a\xd800z after", std::nullopt, {"before", "", "after"},
     {"GetCommandLineW", "CommandLineToArgvW", kConvert, kConvert, kConvert, kConvert,
      kConvert, "LocalFree"}},
    {"non-ASCII arguments arrive in UTF-8",
     u"quorvell.exe \u00e9 \U0001F600", std::nullopt, {"\xc3\xa9", "\xf0\x9f\x98\x80"},
     {"GetCommandLineW", "CommandLineToArgvW", kConvert, kConvert, kConvert, kConvert,
      "LocalFree"}},
    {"a failed split gives no arguments and releases nothing",
     u"quorvell.exe one two", win32sim::Fault::kCommandLineToArgv, {},
     {"GetCommandLineW", "CommandLineToArgvW"}},
    {"a failed size pass empties its argument, the next converts",
     u"quorvell.exe one two", win32sim::Fault::kWideToUtf8SizePass, {"", "two"},
     {"GetCommandLineW", "CommandLineToArgvW", kConvert, kConvert, kConvert, "LocalFree"}},
    {"a failed data pass empties its argument, the next converts",
     u"quorvell.exe one two", win32sim::Fault::kWideToUtf8DataPass, {"", "two"},
     {"GetCommandLineW", "CommandLineToArgvW", kConvert, kConvert, kConvert, kConvert,
      "LocalFree"}},
};

// Reduces each call log entry to its name with EntryName, so only which calls ran and their order
// are compared.
std::vector<std::string> CallNames() {
  std::vector<std::string> names;
  for (const std::string& entry : win32sim::CallLog()) {
    names.emplace_back(win32sim::EntryName(entry));
  }
  return names;
}

TEST(CollectEntryArgumentsTest, ConvertsEveryArgumentAfterTheProgramNameInPlace) {
  for (const ArgumentsCase& test_case : kCases) {
    SCOPED_TRACE(test_case.description);
    win32sim::Reset();
    win32sim::SetCommandLine(test_case.command_line);
    if (test_case.fault) {
      // Count 1 fails only the first matching call. With the size pass fault, one loses its size
      // pass (one entry) and two still converts (two entries), so that row expects three
      // conversion calls. With the data pass fault it expects four.
      win32sim::InjectFault(*test_case.fault, 1);
    }

    const std::vector<std::string> arguments = CollectEntryArguments();

    EXPECT_SEQUENCE(test_case.expected_arguments, arguments);
    EXPECT_SEQUENCE(test_case.expected_calls, CallNames());
    // Holds on every row; where the split fails, no LocalFree is logged, so no array may be left
    // live either.
    EXPECT_EQ(win32sim::LiveLocalAllocCount(), 0u) << "the split array must be released";
  }
}

}  // namespace
