/*
 * Checks WideToUtf8 on one text per table row. Each row resets the simulator, may inject a
 * conversion fault, and then compares the result with its expected bytes and the exact conversion
 * calls logged. A success takes a size pass and then a data pass. A null pointer makes no call.
 * Empty text, a rejected unpaired surrogate or a failed pass each end with an empty string.
 */
#include "wide_to_utf8.h"

#include <gtest/gtest.h>
#include <win32sim/win32sim.h>

#include <optional>
#include <string>
#include <vector>

#include "sequence_compare.h"

namespace {

struct ConversionCase {
  const char* description;
  const wchar_t* text;  // UTF-16 code units, one per wchar_t
  std::optional<win32sim::Fault> fault;
  std::string expected;
  std::vector<std::string> expected_calls;
};

// The size pass counts the text with its NUL (length -1); the data pass
// converts exactly wcslen units into a buffer one byte smaller than that count.
static const ConversionCase kCases[] = {
    {"null pointer", nullptr, std::nullopt, "", {}},
    {"empty text: no data pass", L"", std::nullopt, "",
     {R"(WideCharToMultiByte(65001, 0x80, "", -1, null, 0, null, null))"}},
    {"ASCII", L"x", std::nullopt, "x",
     {R"(WideCharToMultiByte(65001, 0x80, "x", -1, null, 0, null, null))",
      R"(WideCharToMultiByte(65001, 0x80, "x", 1, ptr, 1, null, null))"}},
    {"U+00E9 in two bytes", L"\x00e9", std::nullopt, "\xc3\xa9",
     {R"(WideCharToMultiByte(65001, 0x80, "é", -1, null, 0, null, null))",
      R"(WideCharToMultiByte(65001, 0x80, "é", 1, ptr, 2, null, null))"}},
    {"surrogate pair U+1F600 in one four-byte sequence", L"a\xd83d\xde00z", std::nullopt,
     "a\xf0\x9f\x98\x80z",
     {R"(WideCharToMultiByte(65001, 0x80, "a😀z", -1, null, 0, null, null))",
      R"(WideCharToMultiByte(65001, 0x80, "a😀z", 4, ptr, 6, null, null))"}},
    {"unpaired surrogate fails instead of being replaced", L"a\xd800z", std::nullopt, "",
     {R"(WideCharToMultiByte(65001, 0x80, "a\x{d800}z", -1, null, 0, null, null))"}},
    {"failed size pass", L"abc", win32sim::Fault::kWideToUtf8SizePass, "",
     {R"(WideCharToMultiByte(65001, 0x80, "abc", -1, null, 0, null, null))"}},
    {"failed data pass", L"abc", win32sim::Fault::kWideToUtf8DataPass, "",
     {R"(WideCharToMultiByte(65001, 0x80, "abc", -1, null, 0, null, null))",
      R"(WideCharToMultiByte(65001, 0x80, "abc", 3, ptr, 3, null, null))"}},
};

TEST(WideToUtf8Test, ConvertsWithTwoStrictPassesOrGivesEmpty) {
  for (const ConversionCase& test_case : kCases) {
    SCOPED_TRACE(test_case.description);
    win32sim::Reset();
    if (test_case.fault) {
      // Without a count, the fault applies to this row's conversion; the Reset at the start of the
      // next row removes it.
      win32sim::InjectFault(*test_case.fault);
    }

    // Worked row: a, U+1F600, z is four UTF-16 units. The size pass reports 7 bytes (1 + 4 + 1,
    // plus the NUL), and the data pass converts the 4 units into a 6-byte buffer.
    const std::string utf8 = WideToUtf8(test_case.text);

    EXPECT_EQ(utf8, test_case.expected);
    EXPECT_EQ(utf8.size(), test_case.expected.size());
    EXPECT_SEQUENCE(test_case.expected_calls, win32sim::CallLog());
  }
}

}  // namespace
