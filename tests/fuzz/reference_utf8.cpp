#include "reference_utf8.h"

#include <cstdint>

namespace {

constexpr char32_t kHighSurrogateFirst = 0xD800;
constexpr char32_t kHighSurrogateLast = 0xDBFF;
constexpr char32_t kLowSurrogateFirst = 0xDC00;
constexpr char32_t kLowSurrogateLast = 0xDFFF;

bool IsHighSurrogate(char32_t unit) {
  return unit >= kHighSurrogateFirst && unit <= kHighSurrogateLast;
}

bool IsLowSurrogate(char32_t unit) {
  return unit >= kLowSurrogateFirst && unit <= kLowSurrogateLast;
}

// The encoding form's table of bit distributions: for each sequence length the
// largest scalar value it holds and the marker bits of its first byte. Every
// byte after the first is 10xxxxxx and carries six bits.
struct Utf8Form {
  char32_t last_scalar;
  std::uint8_t first_byte_marker;
  int length;
};

constexpr Utf8Form kUtf8Forms[] = {
    {0x7F, 0x00, 1},      // 0xxxxxxx
    {0x7FF, 0xC0, 2},     // 110yyyyy 10xxxxxx
    {0xFFFF, 0xE0, 3},    // 1110zzzz 10yyyyyy 10xxxxxx
    {0x10FFFF, 0xF0, 4},  // 11110uuu 10uuzzzz 10yyyyyy 10xxxxxx
};

void AppendUtf8(char32_t scalar, std::string& out) {
  for (const Utf8Form& form : kUtf8Forms) {
    if (scalar > form.last_scalar) {
      continue;
    }
    char bytes[4];
    char32_t rest = scalar;
    for (int index = form.length - 1; index > 0; --index) {
      bytes[index] = static_cast<char>(0x80 | (rest & 0x3F));
      rest >>= 6;
    }
    bytes[0] = static_cast<char>(form.first_byte_marker | rest);
    out.append(bytes, form.length);
    return;
  }
}

}  // namespace

std::optional<std::string> ReferenceUtf16ToUtf8(std::u16string_view code_units) {
  std::string out;
  for (std::size_t index = 0; index < code_units.size(); ++index) {
    const char32_t unit = code_units[index];
    if (IsLowSurrogate(unit)) {
      return std::nullopt;  // a trailing surrogate without its leading one
    }
    if (!IsHighSurrogate(unit)) {
      AppendUtf8(unit, out);
      continue;
    }
    if (index + 1 == code_units.size() ||
        !IsLowSurrogate(code_units[index + 1])) {
      return std::nullopt;  // a leading surrogate without its trailing one
    }
    const char32_t low = code_units[++index];
    AppendUtf8(0x10000 + ((unit - kHighSurrogateFirst) << 10) +
                   (low - kLowSurrogateFirst),
               out);
  }
  return out;
}
