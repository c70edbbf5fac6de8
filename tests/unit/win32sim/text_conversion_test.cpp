// Command-line splitting and UTF-16 to UTF-8 conversion, on tables of the
// cases whose rules are easy to get wrong.
#include <gtest/gtest.h>
#include <shellapi.h>
#include <windows.h>
#include <win32sim/win32sim.h>

#include <ostream>
#include <string>
#include <vector>

#include "sim_fixture.h"

namespace {

// Copies each UTF-16 unit into one wchar_t, so surrogates stay as separate units in both actual
// and expected strings.
std::wstring Wide(std::u16string_view units) { return std::wstring(units.begin(), units.end()); }

// A command line and the arguments it must split into.
struct SplitCase {
  const char* name;
  std::u16string command_line;
  std::vector<std::u16string> arguments;
};

// Parameters print as their case name, not as bytes.
void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.name; }

class CommandLineSplit : public SimTest, public ::testing::WithParamInterface<SplitCase> {};

// Besides the split, checks the null after the last argument and that the whole array is one local
// block released by a single LocalFree.
TEST_P(CommandLineSplit, GivesWindowsArgumentsInOneLocalBlock) {
  const std::wstring command_line = Wide(GetParam().command_line);
  int count = -1;
  LPWSTR* argv = CommandLineToArgvW(command_line.c_str(), &count);
  ASSERT_NE(argv, nullptr);
  // The arguments are copied out before the block is freed below.
  std::vector<std::wstring> actual(argv, argv + count);
  std::vector<std::wstring> expected;
  for (const std::u16string& argument : GetParam().arguments) {
    expected.push_back(Wide(argument));
  }
  EXPECT_EQ(actual, expected);
  EXPECT_EQ(argv[count], nullptr);
  EXPECT_EQ(win32sim::LiveLocalAllocCount(), 1u);
  EXPECT_EQ(LocalFree(argv), nullptr);
  EXPECT_EQ(win32sim::LiveLocalAllocCount(), 0u);
}

// The program name and later arguments follow different rules. Inside the program name a quote
// only opens or closes, so a backslash before it stays and text after the closing quote starts the
// next argument. Later, 2n backslashes before a quote give n backslashes and toggle quoting, while
// 2n+1 give n and a literal quote. A leading blank gives an empty program name, and an empty line
// gives the executable path.
INSTANTIATE_TEST_SUITE_P(
    Rules, CommandLineSplit,
    ::testing::Values(
        SplitCase{"ProgramOnly", u"quorvell.exe", {u"quorvell.exe"}},
        SplitCase{"Plain", u"q a b", {u"q", u"a", u"b"}},
        SplitCase{"QuotedProgramWithSpaces", u"\"C:\\Program Files\\q.exe\" x",
                  {u"C:\\Program Files\\q.exe", u"x"}},
        SplitCase{"ProgramNameIgnoresBackslashBeforeQuote", u"\"C:\\dir\\\" x", {u"C:\\dir\\", u"x"}},
        SplitCase{"ProgramNameEndsAtItsClosingQuote", u"\"q\"x y", {u"q", u"x", u"y"}},
        SplitCase{"LeadingBlankGivesEmptyProgramName", u" q a", {u"", u"q", u"a"}},
        SplitCase{"EmptyQuotesAreAnArgument", u"q \"\" x", {u"q", u"", u"x"}},
        SplitCase{"QuotedBlanks", u"q \"a b\" c", {u"q", u"a b", u"c"}},
        SplitCase{"TabsSeparate", u"q\ta\t\tb", {u"q", u"a", u"b"}},
        SplitCase{"TrailingBlanksAddNothing", u"q a   ", {u"q", u"a"}},
        SplitCase{"BackslashesWithoutQuoteAreKept", u"q a\\\\b\\", {u"q", u"a\\\\b\\"}},
        SplitCase{"OddBackslashesEscapeTheQuote", u"q a\\\"b", {u"q", u"a\"b"}},
        SplitCase{"EvenBackslashesHalveAndQuote", u"q a\\\\\"b c\"", {u"q", u"a\\b c"}},
        SplitCase{"ThreeBackslashesAndQuote", u"q a\\\\\\\"b", {u"q", u"a\\\"b"}},
        SplitCase{"DoubledQuoteInsideQuotes", u"q \"a\"\"b\"", {u"q", u"a\"b"}},
        SplitCase{"FourQuotes", u"q \"\"\"\"", {u"q", u"\""}},
        SplitCase{"UnterminatedQuote", u"q \"open end", {u"q", u"open end"}},
        SplitCase{"UnpairedSurrogateIsKept", u"q \xD800x", {u"q", u"\xD800x"}},
        SplitCase{"EmptyLineGivesTheExecutablePath", u"", {u"C:\\quorvell\\quorvell.exe"}}),
    [](const auto& info) { return std::string(info.param.name); });

using CommandLine = SimTest;

// The line comes back as set, surrogate pair included; the armed fault fails one split with
// nothing left allocated, and the next split gives 2 arguments.
TEST_F(CommandLine, ProcessCommandLineIsWhatTheTestSetAndSplittingCanBeMadeToFail) {
  win32sim::SetCommandLine(u"quorvell.exe \xD83D\xDE00");
  EXPECT_EQ(std::wstring(GetCommandLineW()), Wide(u"quorvell.exe \xD83D\xDE00"));

  int count = 0;
  win32sim::InjectFault(win32sim::Fault::kCommandLineToArgv, 1);
  EXPECT_EQ(CommandLineToArgvW(GetCommandLineW(), &count), nullptr);
  EXPECT_EQ(win32sim::LiveLocalAllocCount(), 0u);
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
  ASSERT_NE(argv, nullptr);
  EXPECT_EQ(count, 2);
  LocalFree(argv);
  // Freeing the block a second time returns the pointer itself rather than null.
  EXPECT_EQ(LocalFree(argv), argv) << "a block freed twice is refused";
}

// One UTF-16 to UTF-8 call and the outcome it must give.
struct ConversionCase {
  const char* name;
  std::u16string text;
  int length;        // as passed; -1 includes the terminating NUL
  DWORD flags;
  int buffer_size;   // 0: the size pass, with a null destination
  int result;
  std::string bytes; // what the data pass wrote
  DWORD error;       // when result is 0
};

// Parameters print as their case name, not as bytes.
void PrintTo(const ConversionCase& c, std::ostream* out) { *out << c.name; }

class Utf8Conversion : public SimTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(Utf8Conversion, ConvertsOrFailsAsWindowsDoes) {
  const ConversionCase& c = GetParam();
  const std::wstring text = Wide(c.text);
  std::string buffer(static_cast<std::size_t>(c.buffer_size), '\x7f');
  // Cleared first so the error check sees only this call's code.
  SetLastError(0);

  // A buffer size of 0 passes a null destination, which asks only for the byte count needed.
  const int result = WideCharToMultiByte(CP_UTF8, c.flags, text.c_str(), c.length,
                                         c.buffer_size ? buffer.data() : nullptr, c.buffer_size,
                                         nullptr, nullptr);

  EXPECT_EQ(result, c.result);
  // A failure is judged by its error code; a successful size pass has no bytes to compare.
  if (c.result == 0) {
    EXPECT_EQ(GetLastError(), c.error);
  } else if (c.buffer_size != 0) {
    EXPECT_EQ(buffer.substr(0, static_cast<std::size_t>(result)), c.bytes);
  }
}

constexpr DWORD kStrict = WC_ERR_INVALID_CHARS;

// With length -1 the NUL is converted and counted, so "abc" needs 4 and empty text needs 1; an
// explicit length has no NUL and can carry an embedded one. é, a CJK character and a surrogate
// pair take 2, 3 and 4 bytes. Under WC_ERR_INVALID_CHARS any lone or reversed surrogate fails, but
// without it a lone high surrogate becomes the 3-byte replacement character. "abc" plus NUL into 3
// bytes is too small.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Conversion,
    ::testing::Values(
        ConversionCase{"SizePassCountsTheNul", u"abc", -1, kStrict, 0, 4, "", 0},
        ConversionCase{"SizePassOfEmptyTextIsOne", u"", -1, kStrict, 0, 1, "", 0},
        ConversionCase{"DataPassWithNul", u"abc", -1, kStrict, 4, 4, std::string("abc\0", 4), 0},
        ConversionCase{"ExplicitLengthHasNoNul", u"abc", 3, kStrict, 3, 3, "abc", 0},
        ConversionCase{"LatinSmallEWithAcute", u"\u00E9", 1, kStrict, 8, 2, "\xC3\xA9", 0},
        ConversionCase{"BmpCjk", u"\u4E2D", 1, kStrict, 8, 3, "\xE4\xB8\xAD", 0},
        ConversionCase{"SurrogatePair", u"\xD83D\xDE00", 2, kStrict, 8, 4, "\xF0\x9F\x98\x80", 0},
        ConversionCase{"EmbeddedNulWithLength", std::u16string(u"a\0b", 3), 3, kStrict, 8, 3,
                       std::string("a\0b", 3), 0},
        ConversionCase{"LoneHighFails", u"a\xD800", -1, kStrict, 0, 0, "",
                       ERROR_NO_UNICODE_TRANSLATION},
        ConversionCase{"LoneLowFails", u"\xDC00z", 2, kStrict, 8, 0, "",
                       ERROR_NO_UNICODE_TRANSLATION},
        ConversionCase{"ReversedPairFails", u"\xDC00\xD800", 2, kStrict, 0, 0, "",
                       ERROR_NO_UNICODE_TRANSLATION},
        ConversionCase{"LoneHighReplacedWithoutTheFlag", u"\xD800", 1, 0, 8, 3, "\xEF\xBF\xBD", 0},
        ConversionCase{"TooSmallBuffer", u"abc", -1, kStrict, 3, 0, "", ERROR_INSUFFICIENT_BUFFER},
        ConversionCase{"ZeroLength", u"abc", 0, kStrict, 0, 0, "", ERROR_INVALID_PARAMETER},
        ConversionCase{"OtherFlagsRefused", u"abc", -1, 0x200, 0, 0, "", ERROR_INVALID_FLAGS}),
    [](const auto& info) { return std::string(info.param.name); });

// The size and data passes fail independently: with only the data-pass fault, counting still gives
// 3 while writing fails, and with only the size-pass fault the reverse holds.
TEST_F(CommandLine, EachConversionPassCanBeMadeToFailOnItsOwn) {
  char buffer[8] = {};
  win32sim::InjectFault(win32sim::Fault::kWideToUtf8DataPass);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, kStrict, L"ab", -1, nullptr, 0, nullptr, nullptr), 3);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, kStrict, L"ab", 2, buffer, 2, nullptr, nullptr), 0);
  win32sim::ClearFault(win32sim::Fault::kWideToUtf8DataPass);

  win32sim::InjectFault(win32sim::Fault::kWideToUtf8SizePass);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, kStrict, L"ab", -1, nullptr, 0, nullptr, nullptr), 0);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, kStrict, L"ab", 2, buffer, 2, nullptr, nullptr), 2);
}

// é plus a 4-byte character and the NUL give 4 UTF-16 units, the character becoming a surrogate
// pair; an overlong form fails under MB_ERR_INVALID_CHARS, and without that flag the 'a' plus
// three U+FFFD make 4.
TEST_F(CommandLine, Utf8BackToUtf16SplitsAstralCharactersAndRefusesBrokenBytes) {
  wchar_t wide[8] = {};
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "\xC3\xA9\xF0\x9F\x98\x80", -1,
                                nullptr, 0),
            4);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "\xC3\xA9\xF0\x9F\x98\x80", -1,
                                wide, 8),
            4);
  EXPECT_EQ(std::wstring(wide), Wide(u"\u00E9\xD83D\xDE00"));
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "a\xC0\xAF", 3, wide, 8), 0)
      << "an overlong sequence";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "a\xED\xA0\x80", 4, wide, 8), 4)
      << "each byte of an encoded surrogate becomes U+FFFD";
}

}  // namespace
