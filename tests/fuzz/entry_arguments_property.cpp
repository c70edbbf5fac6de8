/*
 * Checks one fuzz input three ways and returns the first mismatch as a readable report. The text
 * up to the first NUL goes through WideToUtf8. The whole input, split at NULs and quoted by
 * BuildCommandLine, goes through CollectEntryArguments. Finally the same text serves as a raw
 * command line. Expected values come from ReferenceUtf16ToUtf8, and for the raw case from the
 * simulated CommandLineToArgvW. Both command-line checks share the global win32sim state, so each
 * one calls Reset and SetCommandLine before CollectEntryArguments and requires that no LocalAlloc
 * block is still live afterwards.
 */
#include "entry_arguments_property.h"

#include <windows.h>
#include <shellapi.h>
#include <win32sim/win32sim.h>

#include <cstdio>
#include <sstream>
#include <string_view>
#include <vector>

#include "collect_entry_arguments.h"
#include "reference_command_line.h"
#include "reference_utf8.h"
#include "wide_to_utf8.h"

namespace {

std::u16string CodeUnitsOf(const std::uint8_t* data, std::size_t size) {
  std::u16string units;
  units.reserve(size / 2);
  // Each pair of bytes becomes one unit, low byte first, so bytes 34 12 give unit 0x1234. An odd
  // last byte is skipped because the loop needs index + 1 < size.
  for (std::size_t index = 0; index + 1 < size; index += 2) {
    units.push_back(static_cast<char16_t>(data[index] | (data[index + 1] << 8)));
  }
  return units;
}

// The shell's wide text holds one UTF-16 code unit per wchar_t.
std::wstring WideOf(std::u16string_view units) {
  return std::wstring(units.begin(), units.end());
}

// Each unit is printed as four hex digits after a space, so an empty value shows as " (none)"
// instead of nothing.
std::string Hex(std::u16string_view units) {
  std::string out;
  char buffer[8];
  for (char16_t unit : units) {
    std::snprintf(buffer, sizeof buffer, " %04x", static_cast<unsigned>(unit));
    out += buffer;
  }
  return out.empty() ? " (none)" : out;
}

// Each byte is printed as two hex digits after a space, going through unsigned char so that bytes
// above 0x7f do not print sign-extended.
std::string Hex(std::string_view bytes) {
  std::string out;
  char buffer[8];
  for (char byte : bytes) {
    std::snprintf(buffer, sizeof buffer, " %02x",
                  static_cast<unsigned>(static_cast<unsigned char>(byte)));
    out += buffer;
  }
  return out.empty() ? " (none)" : out;
}

std::string ExpectedConversion(std::u16string_view units) {
  // Ill-formed UTF-16 is expected to convert to an empty string.
  return ReferenceUtf16ToUtf8(units).value_or(std::string());
}

std::optional<std::string> CompareLists(const char* what,
                                        std::u16string_view command_line,
                                        const std::vector<std::string>& expected,
                                        const std::vector<std::string>& actual) {
  // Equal lists give no report. Otherwise every index up to the longer list is printed, with
  // (missing) for the side that has fewer arguments.
  if (expected == actual) {
    return std::nullopt;
  }
  std::ostringstream out;
  out << what << ": command line" << Hex(command_line) << "\n  expected "
      << expected.size() << " arguments, actual " << actual.size() << "\n";
  for (std::size_t index = 0; index < expected.size() || index < actual.size();
       ++index) {
    out << "  [" << index << "] expected"
        << (index < expected.size() ? Hex(expected[index]) : " (missing)")
        << "\n      actual  "
        << (index < actual.size() ? Hex(actual[index]) : " (missing)") << "\n";
  }
  return out.str();
}

std::optional<std::string> CheckWideToUtf8(std::u16string_view text) {
  const std::string expected = ExpectedConversion(text);
  // text holds no NUL, because the caller cut it at the first one, so c_str's terminator ends
  // exactly the whole text.
  const std::string actual = WideToUtf8(WideOf(text).c_str());
  if (expected == actual) {
    return std::nullopt;
  }
  return "WideToUtf8 of" + Hex(text) + "\n  expected" + Hex(expected) +
         "\n  actual  " + Hex(actual) + "\n";
}

std::optional<std::string> CheckLeftNothingAllocated(
    const char* what, std::u16string_view command_line) {
  // This runs after the shell's code and before the raw check's own CommandLineToArgvW, so any
  // live block it finds was left by the shell.
  if (win32sim::LiveLocalAllocCount() == 0) {
    return std::nullopt;
  }
  return std::string(what) + ": the split's array is still allocated for" +
         Hex(command_line) + "\n";
}

std::optional<std::string> CheckQuotedArguments(std::u16string_view units) {
  std::vector<std::u16string> arguments;
  // Empty input gives no arguments; any other input gives one more argument than it has NULs, so
  // units a, NUL, NUL, b give a, an empty argument and b.
  if (!units.empty()) {
    std::size_t start = 0;
    for (std::size_t end = units.find(u'\0'); end != std::u16string_view::npos;
         end = units.find(u'\0', start)) {
      arguments.emplace_back(units.substr(start, end - start));
      start = end + 1;
    }
    arguments.emplace_back(units.substr(start));
  }
  const std::u16string command_line =
      BuildCommandLine(u"quorvell.exe", arguments);

  // Reset clears the simulated state, including the allocation count, before the command line is
  // set and the shell reads it.
  win32sim::Reset();
  win32sim::SetCommandLine(std::u16string_view(command_line));
  const std::vector<std::string> actual = CollectEntryArguments();

  std::vector<std::string> expected;
  // Quoting guarantees that the split returns each argument unchanged, so the expected list is
  // simply each argument converted.
  for (const std::u16string& argument : arguments) {
    expected.push_back(ExpectedConversion(argument));
  }
  if (auto mismatch = CompareLists("quoted arguments", command_line, expected,
                                   actual)) {
    return mismatch;
  }
  return CheckLeftNothingAllocated("quoted arguments", command_line);
}

// Any text at all as the command line. The split is taken from the simulated
// Win32 as it is (the quoted case above holds it to the rules); what is
// checked here is the shell's walk over it and every conversion.
std::optional<std::string> CheckRawCommandLine(std::u16string_view text) {
  // Nothing is quoted here: quotes, backslashes and spaces can fall anywhere in the text.
  win32sim::Reset();
  win32sim::SetCommandLine(text);
  const std::vector<std::string> actual = CollectEntryArguments();
  // Checked before the CommandLineToArgvW below, whose own array would otherwise be counted until
  // it is freed.
  if (auto leak = CheckLeftNothingAllocated("raw command line", text)) {
    return leak;
  }

  std::vector<std::string> expected;
  int count = 0;
  LPWSTR* elements = CommandLineToArgvW(GetCommandLineW(), &count);
  if (elements != nullptr) {
    // Element 0 is the program name, which CollectEntryArguments does not return, so comparison
    // starts at 1.
    for (int index = 1; index < count; ++index) {
      std::u16string element;
      // Copied unit by unit up to the NUL, because wchar_t and char16_t are distinct types.
      for (const wchar_t* unit = elements[index]; *unit != L'\0'; ++unit) {
        element.push_back(static_cast<char16_t>(*unit));
      }
      expected.push_back(ExpectedConversion(element));
    }
    LocalFree(elements);
  }
  return CompareLists("raw command line", text, expected, actual);
}

}  // namespace

std::optional<std::string> EntryArgumentsMismatch(const std::uint8_t* data,
                                                  std::size_t size) {
  const std::u16string units = CodeUnitsOf(data, size);
  // When there is no NUL, find returns npos and substr keeps every unit.
  const std::u16string_view text =
      std::u16string_view(units).substr(0, units.find(u'\0'));

  if (auto mismatch = CheckWideToUtf8(text)) {
    return mismatch;
  }
  // The quoted check gets every unit, NULs included, since the NULs separate its arguments.
  if (auto mismatch = CheckQuotedArguments(units)) {
    return mismatch;
  }
  return CheckRawCommandLine(text);
}
