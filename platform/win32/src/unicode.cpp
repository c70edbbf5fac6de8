// Conversions between UTF-16 and UTF-8 (the only code page simulated).
#include "sim_state.h"

#include <cstring>
#include <string>

namespace win32sim::internal {

namespace {

// Encodes one code point as one to four UTF-8 bytes, chosen by its range. For example, U+00E9 is
// below 0x800, so it gives two bytes: 0xC0|(0xE9>>6) = 0xC3 and 0x80|(0xE9&0x3F) = 0xA9. ToUtf8
// passes at most 0x10FFFF, either from a surrogate pair or as U+FFFD, so the four-byte branch
// covers every value it sends.
void AppendUtf8(std::string& out, std::uint32_t code_point) {
  if (code_point < 0x80) {
    out += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    out += static_cast<char>(0xC0 | (code_point >> 6));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    out += static_cast<char>(0xE0 | (code_point >> 12));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code_point >> 18));
    out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  }
}

// UTF-16 to UTF-8. An unpaired surrogate (or, on this host, a wchar_t value
// above 0xFFFF, which is no UTF-16 unit) is invalid: false under strict,
// U+FFFD otherwise.
bool ToUtf8(const wchar_t* text, std::size_t length, bool strict, std::string& out) {
  // The index moves one unit per step, or two when a surrogate pair is joined at the increment
  // below.
  for (std::size_t index = 0; index < length; ++index) {
    const auto unit = static_cast<std::uint32_t>(text[index]);
    std::uint32_t code_point = unit;
    // wchar_t can be 32 bits on this host, so any value above 0xFFFF is marked invalid before the
    // surrogate checks run.
    bool valid = unit <= 0xFFFF;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      // A high surrogate in the last position sees 0 as its partner. That is no low surrogate, so
      // it counts as unpaired.
      const auto next = index + 1 < length ? static_cast<std::uint32_t>(text[index + 1]) : 0u;
      if (next >= 0xDC00 && next <= 0xDFFF) {
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        code_point = 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00);
        // Consumes the low surrogate so the loop does not treat it as a lone unit.
        ++index;
      } else {
        valid = false;
      }
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      valid = false;
    }
    if (!valid) {
      if (strict) {
        return false;
      }
      // In lenient mode each invalid unit becomes one U+FFFD. An unpaired high surrogate does not
      // swallow the unit after it; that unit is converted on its own.
      code_point = 0xFFFD;
    }
    AppendUtf8(out, code_point);
  }
  return true;
}

// UTF-8 to UTF-16 units. Each invalid byte (or overlong, surrogate or
// out-of-range sequence) is invalid: false under strict, U+FFFD otherwise.
bool FromUtf8(const unsigned char* text, std::size_t length, bool strict, std::wstring& out) {
  std::size_t index = 0;
  while (index < length) {
    const unsigned char lead = text[index];
    std::size_t extra = 0;
    std::uint32_t code_point = 0;
    std::uint32_t minimum = 0;
    // ASCII passes through as one unit, with no minimum or range check.
    if (lead < 0x80) {
      out += static_cast<wchar_t>(lead);
      ++index;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      // Each lead pattern sets the count of continuation bytes, the lead's payload bits and the
      // smallest code point that needs this length. The smallest value is what rejects overlong
      // forms.
      extra = 1, code_point = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, code_point = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, code_point = lead & 0x07, minimum = 0x10000;
    } else {
      // A continuation byte (0x80–0xBF) or 0xF8–0xFF in lead position starts no sequence and is
      // invalid.
      extra = 0;
    }
    bool valid = extra > 0;
    if (valid) {
      for (std::size_t offset = 1; offset <= extra; ++offset) {
        // A sequence cut off by the end of input, or a lead followed by a non-continuation byte,
        // is invalid.
        if (index + offset >= length || (text[index + offset] & 0xC0) != 0x80) {
          valid = false;
          break;
        }
        code_point = (code_point << 6) | (text[index + offset] & 0x3F);
      }
    }
    // C0 80 decodes to 0, below 0x80, so it is overlong. ED A0 80 decodes to 0xD800, a surrogate.
    // F4 90 80 80 decodes to 0x110000, which is past 0x10FFFF. All three are rejected.
    if (valid && (code_point < minimum || code_point > 0x10FFFF ||
                  (code_point >= 0xD800 && code_point <= 0xDFFF))) {
      valid = false;
    }
    if (!valid) {
      if (strict) {
        return false;
      }
      out += static_cast<wchar_t>(0xFFFD);
      // Lenient mode skips only the lead byte, so the bytes after it are read again as leads. A
      // truncated E2 82 therefore yields two U+FFFD: one for E2 and one for the stray 82.
      ++index;
      continue;
    }
    if (code_point >= 0x10000) {
      // 0x1F600 − 0x10000 = 0xF600. The high unit is 0xD800 + (0xF600 >> 10) = D83D, and the low
      // unit is 0xDC00 + (0xF600 & 0x3FF) = DE00.
      out += static_cast<wchar_t>(0xD800 + ((code_point - 0x10000) >> 10));
      out += static_cast<wchar_t>(0xDC00 + ((code_point - 0x10000) & 0x3FF));
    } else {
      out += static_cast<wchar_t>(code_point);
    }
    index += extra + 1;
  }
  return true;
}

}  // namespace

}  // namespace win32sim::internal

extern "C" {

using namespace win32sim::internal;

// The checks run in a fixed order: the injected fault, then the arguments, the code page, the
// default-character pointers and the flags, and only then the conversion. An earlier failure
// therefore decides the error code. A null output buffer makes this a sizing call that only
// reports the byte count.
int WINAPI WideCharToMultiByte(UINT code_page, DWORD flags, LPCWCH wide_text, int wide_length,
                               LPSTR multi_byte_text, int multi_byte_size, LPCCH default_char,
                               LPBOOL used_default_char) {
  // With a negative length, Text reads up to the NUL. With an explicit length, only that many
  // units are logged.
  if (Recording()) Log("WideCharToMultiByte(" +
      Args(Dec(code_page), Hex(flags),
           wide_text == nullptr ? std::string("null")
           : wide_length < 0    ? Text(wide_text)
                                : "\"" + Utf8ForLog(wide_text, static_cast<std::size_t>(wide_length)) + "\"",
           Dec(wide_length), Pointer(multi_byte_text), Dec(multi_byte_size), Pointer(default_char),
           Pointer(used_default_char)) +
      ")");
  const bool size_pass = multi_byte_text == nullptr;
  std::int64_t error = 0;
  // The fault is chosen by pass, so a test can fail just the sizing call or just the writing call.
  // The fault's result becomes the last error, with ERROR_INVALID_PARAMETER as the default.
  if (TakeFault(size_pass ? win32sim::Fault::kWideToUtf8SizePass
                          : win32sim::Fault::kWideToUtf8DataPass,
                ERROR_INVALID_PARAMETER, &error)) {
    SetError(static_cast<DWORD>(error));
    return 0;
  }
  // Rejected here: a missing input, a zero length, a negative size, a nonzero size on a sizing
  // call, and an output buffer that starts at the input's address.
  if (wide_text == nullptr || wide_length == 0 || multi_byte_size < 0 ||
      (size_pass && multi_byte_size != 0) ||
      (!size_pass && static_cast<const void*>(multi_byte_text) == static_cast<const void*>(wide_text))) {
    SetError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (code_page != CP_UTF8) {
    // Only UTF-8 is simulated.
    SetError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (default_char != nullptr || used_default_char != nullptr) {
    // UTF-8 has no default character.
    SetError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // WC_ERR_INVALID_CHARS is the only accepted flag. It is checked after the code page, so a wrong
  // code page reports ERROR_INVALID_PARAMETER even when the flags are bad too.
  if (flags & ~static_cast<DWORD>(WC_ERR_INVALID_CHARS)) {
    SetError(ERROR_INVALID_FLAGS);
    return 0;
  }
  // A negative length counts the terminating NUL. L"ab" with −1 converts 3 units and reports 3
  // bytes, the NUL included.
  const std::size_t length =
      wide_length < 0 ? std::wcslen(wide_text) + 1 : static_cast<std::size_t>(wide_length);
  std::string utf8;
  // Strict conversion is used only when WC_ERR_INVALID_CHARS is set. Otherwise invalid units
  // become U+FFFD and the call succeeds.
  if (!ToUtf8(wide_text, length, (flags & WC_ERR_INVALID_CHARS) != 0, utf8)) {
    SetError(ERROR_NO_UNICODE_TRANSLATION);
    return 0;
  }
  if (size_pass) {
    // The sizing call returns the byte count and writes nothing.
    return static_cast<int>(utf8.size());
  }
  // If 5 bytes are needed and the size is 3, the first 3 bytes are written, which can split a
  // multi-byte sequence, and 0 is returned.
  if (utf8.size() > static_cast<std::size_t>(multi_byte_size)) {
    // What fits is written, as on Windows, and the call still fails.
    utf8.copy(multi_byte_text, static_cast<std::size_t>(multi_byte_size));
    SetError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // No NUL is added. With an explicit length that has no NUL, the output is unterminated.
  utf8.copy(multi_byte_text, utf8.size());
  return static_cast<int>(utf8.size());
}

// Mirrors WideCharToMultiByte, with sizes counted in UTF-16 units and no injected fault. A bad
// code page is reported as ERROR_INVALID_PARAMETER together with the other argument checks.
int WINAPI MultiByteToWideChar(UINT code_page, DWORD flags, LPCCH multi_byte_text,
                               int multi_byte_length, LPWSTR wide_text, int wide_size) {
  if (Recording()) Log("MultiByteToWideChar(" +
      Args(Dec(code_page), Hex(flags),
           multi_byte_text == nullptr ? std::string("null")
           : multi_byte_length < 0    ? Text(multi_byte_text)
                                      : "\"" + std::string(multi_byte_text, static_cast<std::size_t>(multi_byte_length)) + "\"",
           Dec(multi_byte_length), Pointer(wide_text), Dec(wide_size)) +
      ")");
  if (multi_byte_text == nullptr || multi_byte_length == 0 || wide_size < 0 ||
      (wide_text == nullptr && wide_size != 0) || code_page != CP_UTF8) {
    SetError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (flags & ~static_cast<DWORD>(MB_ERR_INVALID_CHARS)) {
    SetError(ERROR_INVALID_FLAGS);
    return 0;
  }
  // A negative length counts the NUL byte, so the unit count returned includes the terminator.
  const std::size_t length = multi_byte_length < 0 ? std::strlen(multi_byte_text) + 1
                                                   : static_cast<std::size_t>(multi_byte_length);
  std::wstring wide;
  if (!FromUtf8(reinterpret_cast<const unsigned char*>(multi_byte_text), length,
                (flags & MB_ERR_INVALID_CHARS) != 0, wide)) {
    SetError(ERROR_NO_UNICODE_TRANSLATION);
    return 0;
  }
  // A sizing call returns the units needed; the earlier check guarantees wide_size is 0 here.
  if (wide_text == nullptr) {
    return static_cast<int>(wide.size());
  }
  // Copies as many units as fit, which can split a surrogate pair, and still fails with
  // ERROR_INSUFFICIENT_BUFFER.
  if (wide.size() > static_cast<std::size_t>(wide_size)) {
    wide.copy(wide_text, static_cast<std::size_t>(wide_size));
    SetError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  wide.copy(wide_text, wide.size());
  return static_cast<int>(wide.size());
}

}  // extern "C"
