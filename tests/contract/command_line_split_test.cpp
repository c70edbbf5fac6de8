// CommandLineToArgvW's rules, on the command lines a user or a launcher can
// hand the shell. The program name follows rules of its own: no escapes, and it
// ends at its closing quote.
#include <gtest/gtest.h>
#include <windows.h>

// Needs the types of <windows.h> first.
#include <shellapi.h>

#include <string>
#include <vector>

namespace {

struct SplitCase {
  const char* name;
  std::wstring command_line;
  std::vector<std::wstring> expected;
};

// Text beyond ASCII is spelt in UTF-16 code units: é and U+1F600.
const std::wstring kAccentAndEmoji = {wchar_t(0x00E9), wchar_t(0xD83D), wchar_t(0xDE00)};

static const SplitCase kCases[] = {
    {"program name only", L"quorvell.exe", {L"quorvell.exe"}},
    {"runs of spaces", L"p a   b", {L"p", L"a", L"b"}},
    {"tabs separate", L"p\ta\t\tb", {L"p", L"a", L"b"}},
    {"trailing spaces and tab", L"p a  \t ", {L"p", L"a"}},
    {"empty quotes", L"p \"\" x", {L"p", L"", L"x"}},
    {"empty quotes last", L"p x \"\"", {L"p", L"x", L""}},
    {"quoted spaces and tab", L"p \"a b\tc\" d", {L"p", L"a b\tc", L"d"}},
    {"quotes inside a word", L"p a\"b c\"d", {L"p", L"ab cd"}},
    {"unterminated quote", L"p \"a b", {L"p", L"a b"}},
    {"backslashes not before a quote", L"p a\\\\b c\\", {L"p", L"a\\\\b", L"c\\"}},
    {"one backslash escapes the quote", L"p a\\\"b", {L"p", L"a\"b"}},
    {"two backslashes then a quote", L"p a\\\\\"b c\"", {L"p", L"a\\b c"}},
    {"three backslashes then a quote", L"p a\\\\\\\"b", {L"p", L"a\\\"b"}},
    {"four backslashes then a quote", L"p a\\\\\\\\\"b\"", {L"p", L"a\\\\b"}},
    {"quoted trailing backslash", L"p \"C:\\dir\\\\\"", {L"p", L"C:\\dir\\"}},
    {"quoted program name",
     L"\"C:\\Program Files\\quorvell\\quorvell.exe\" --x",
     {L"C:\\Program Files\\quorvell\\quorvell.exe", L"--x"}},
    {"program name keeps its backslashes", L"\"C:\\q dir\\\" a", {L"C:\\q dir\\", L"a"}},
    {"program name ends at its closing quote", L"\"a b\"c d", {L"a b", L"c", L"d"}},
    {"leading space leaves the program name empty", L" a b", {L"", L"a", L"b"}},
    {"code units pass unchanged", L"p " + kAccentAndEmoji, {L"p", kAccentAndEmoji}},
};

TEST(CommandLineSplit, FollowsTheQuoteAndBackslashRules) {
  for (const SplitCase& c : kCases) {
    SCOPED_TRACE(c.name);
    int count = -1;
    LPWSTR* argv = CommandLineToArgvW(c.command_line.c_str(), &count);
    ASSERT_NE(argv, nullptr);
    std::vector<std::wstring> actual(argv, argv + count);
    EXPECT_EQ(actual, c.expected);
    EXPECT_EQ(LocalFree(argv), nullptr) << "LocalFree returns null when it frees";
  }
}

}  // namespace
