// WideCharToMultiByte to UTF-8 with WC_ERR_INVALID_CHARS, both passes as the
// shell's argument conversion makes them. Text is spelt in UTF-16 code units.
#include <gtest/gtest.h>
#include <windows.h>

#include <cwchar>
#include <string>

namespace {

struct ConversionCase {
  const char* name;
  std::wstring units;  // without a terminator; c_str() adds one for length -1
  int length;          // -1: up to and including the first NUL
  std::string expected;  // empty: the conversion fails (result 0)
};

std::wstring Units(std::initializer_list<unsigned> units) {
  std::wstring text;
  for (unsigned unit : units) text.push_back(static_cast<wchar_t>(unit));
  return text;
}

static const ConversionCase kCases[] = {
    {"ascii, counted with its NUL", L"quorvell", -1, std::string("quorvell", 9)},
    {"ascii, explicit length", L"quorvell", 8, "quorvell"},
    {"empty text is its NUL", L"", -1, std::string(1, '\0')},
    {"U+00E9", Units({0xE9}), -1, std::string("\xC3\xA9", 3)},
    {"two- and three-byte boundary", Units({0x7FF, 0x800}), 2, "\xDF\xBF\xE0\xA0\x80"},
    {"BMP CJK", Units({0x4E2D, 0x6587}), 2, "\xE4\xB8\xAD\xE6\x96\x87"},
    {"surrogate pair", Units({0xD83D, 0xDE00}), -1, std::string("\xF0\x9F\x98\x80", 5)},
    {"last code point", Units({0xDBFF, 0xDFFF}), 2, "\xF4\x8F\xBF\xBF"},
    {"pair amid ascii", Units({'a', 0xD83D, 0xDE00, 'b'}), 4, "a\xF0\x9F\x98\x80" "b"},
    {"embedded NUL, explicit length", Units({'a', 0, 'b'}), 3, std::string("a\0b", 3)},
    {"embedded NUL, length -1 stops there", Units({'a', 0, 'b'}), -1, std::string("a\0", 2)},
    {"lone high surrogate at the end", Units({'a', 0xD83D}), -1, ""},
    {"lone high surrogate before ascii", Units({0xD83D, 'a'}), 2, ""},
    {"lone low surrogate", Units({0xDE00}), -1, ""},
    {"reversed pair", Units({0xDE00, 0xD83D}), 2, ""},
    {"pair cut by the length", Units({0xD83D, 0xDE00}), 1, ""},
    {"zero length", L"abc", 0, ""},
};

int ToUtf8(const std::wstring& units, int length, char* buffer, int size) {
  return WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, units.c_str(), length, buffer, size,
                             nullptr, nullptr);
}

TEST(Utf8Conversion, SizePassDataPassAndTooSmallBuffer) {
  for (const ConversionCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const int size = static_cast<int>(c.expected.size());
    EXPECT_EQ(ToUtf8(c.units, c.length, nullptr, 0), size) << "size pass";
    if (size == 0) continue;

    // One byte more than needed, to see that nothing is written past the end.
    std::string buffer(size + 1, '\x7E');
    EXPECT_EQ(ToUtf8(c.units, c.length, buffer.data(), size), size) << "data pass";
    EXPECT_EQ(buffer.substr(0, size), c.expected);
    EXPECT_EQ(buffer[size], '\x7E') << "written past the given size";

    if (size > 1) {
      std::string short_buffer(size - 1, '\0');
      EXPECT_EQ(ToUtf8(c.units, c.length, short_buffer.data(), size - 1), 0) << "too small";
    }
  }
}

// The shell sizes with -1 (the NUL included) and converts without the NUL into
// a buffer one byte shorter, so that the string keeps its own terminator.
TEST(Utf8Conversion, ShellsTwoPassesAgree) {
  const std::wstring text = Units({'q', 0xE9, 0xD83D, 0xDE00});
  const int with_nul = ToUtf8(text, -1, nullptr, 0);
  ASSERT_EQ(with_nul, 8);

  std::string result(with_nul - 1, '\0');
  EXPECT_EQ(ToUtf8(text, static_cast<int>(std::wcslen(text.c_str())), result.data(), with_nul - 1),
            with_nul - 1);
  EXPECT_EQ(result, "q\xC3\xA9\xF0\x9F\x98\x80");
}

}  // namespace
