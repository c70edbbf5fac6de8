// The fuzzer is only as good as its references: they are checked here against
// the worked examples of the two encoding forms and of the command-line
// quoting rules, and the seed corpus is replayed through the fuzzer's property
// so that every host build, whatever its compiler, runs it too.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "entry_arguments_property.h"
#include "reference_command_line.h"
#include "reference_utf8.h"

namespace {

struct ConversionCase {
  const char* name;
  std::u16string units;
  std::optional<std::string> utf8;  // nullopt: ill-formed
};

const ConversionCase kConversionCases[] = {
    {"empty", u"", ""},
    {"ascii", u"Mx", "Mx"},
    // The encoding forms' own example: U+004D U+0430 U+4E8C U+10302.
    {"standard_example", u"\u004D\u0430\u4E8C\U00010302",
     "\x4D\xD0\xB0\xE4\xBA\x8C\xF0\x90\x8C\x82"},
    {"last_one_byte", u"\u007F", "\x7F"},
    {"first_two_byte", u"\u0080", "\xC2\x80"},
    {"e_acute", u"\u00E9", "\xC3\xA9"},
    {"last_two_byte", u"\u07FF", "\xDF\xBF"},
    {"first_three_byte", u"\u0800", "\xE0\xA0\x80"},
    {"before_surrogates", u"\uD7FF", "\xED\x9F\xBF"},
    {"after_surrogates", u"\uE000", "\xEE\x80\x80"},
    {"noncharacter_fffe", u"\uFFFE", "\xEF\xBF\xBE"},
    {"last_three_byte", u"\uFFFF", "\xEF\xBF\xBF"},
    {"first_four_byte", u"\U00010000", "\xF0\x90\x80\x80"},
    {"emoji", u"\U0001F600", "\xF0\x9F\x98\x80"},
    {"last_scalar", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
    {"lone_high", std::u16string{char16_t(0xD800)}, std::nullopt},
    {"lone_low", std::u16string{char16_t(0xDC00)}, std::nullopt},
    {"high_at_end", std::u16string{u'a', char16_t(0xDBFF)}, std::nullopt},
    {"low_before_high", std::u16string{char16_t(0xDC00), char16_t(0xD800)},
     std::nullopt},
    {"two_highs_then_low",
     std::u16string{char16_t(0xD800), char16_t(0xD800), char16_t(0xDC00)},
     std::nullopt},
    {"high_then_ascii", std::u16string{char16_t(0xD83D), u'x'}, std::nullopt},
};

void PrintTo(const ConversionCase& c, std::ostream* out) { *out << c.name; }

class ReferenceConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ReferenceConversion, EncodesWellFormedAndRefusesIllFormed) {
  EXPECT_EQ(ReferenceUtf16ToUtf8(GetParam().units), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ReferenceConversion, ::testing::ValuesIn(kConversionCases),
    [](const ::testing::TestParamInfo<ConversionCase>& info) {
      return std::string(info.param.name);
    });

struct QuotingCase {
  std::u16string argument;
  std::u16string quoted;
};

// The split's rules read backwards: 2n backslashes before a quote give n and
// the quote delimits, 2n + 1 give n and a literal quote, others stay as they are.
const QuotingCase kQuotingCases[] = {
    {u"", u"\"\""},
    {u"a b\tc", u"\"a b\tc\""},
    {u"a\\b", u"\"a\\b\""},
    {u"a\\\\b", u"\"a\\\\b\""},
    {u"a\"b", u"\"a\\\"b\""},
    {u"a\\\"b", u"\"a\\\\\\\"b\""},
    {u"a\\", u"\"a\\\\\""},
    {u"a\\\\", u"\"a\\\\\\\\\""},
    {u"\"", u"\"\\\"\""},
    {u"\\\"\\", u"\"\\\\\\\"\\\\\""},
};

TEST(ReferenceCommandLine, QuotesEachArgumentByTheSplitRules) {
  for (const QuotingCase& c : kQuotingCases) {
    EXPECT_EQ(QuoteArgument(c.argument), c.quoted)
        << "argument of " << c.argument.size() << " units";
  }
  EXPECT_EQ(BuildCommandLine(u"quorvell.exe", {}), u"quorvell.exe");
  EXPECT_EQ(BuildCommandLine(u"quorvell.exe", {u"", u"x"}),
            u"quorvell.exe \"\" \"x\"");
}

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(FuzzCorpus, EverySeedHoldsTheProperty) {
  std::size_t seeds = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(QUORVELL_FUZZ_CORPUS_DIR)) {
    const std::vector<std::uint8_t> bytes = ReadFile(entry.path());
    ++seeds;
    if (auto mismatch = EntryArgumentsMismatch(bytes.data(), bytes.size())) {
      ADD_FAILURE() << entry.path().filename() << ":\n" << *mismatch;
    }
  }
  EXPECT_GT(seeds, 0u) << "no seed in " << QUORVELL_FUZZ_CORPUS_DIR;
}

}  // namespace
