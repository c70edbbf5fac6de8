// The call log and its text format (documented in <win32sim/call_log.h>).
#include <win32sim/call_log.h>

#include <cstdio>
#include <set>

#include "sim_state.h"

namespace win32sim::internal {

// Entries are kept only while the log is enabled and no ScopedUnrecorded is alive; the depth
// counter lets those scopes nest.
bool Recording() {
  const State& s = state();
  return s.log_enabled && s.unrecorded_depth == 0;
}

// Internal calls go through here and so drop entries inside an unrecorded scope, unlike
// win32sim::Record below.
void Log(std::string entry) {
  if (Recording()) {
    state().log.push_back(std::move(entry));
  }
}

// Empty argument list, for a call logged without parameters.
std::string Args() { return std::string(); }


// Zero prints as "0" without a prefix; other values in lower-case hex, so 255 prints as "0xff".
std::string Hex(std::uint64_t value) {
  if (value == 0) {
    return "0";
  }
  char text[24];
  std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
  return text;
}

// At least eight digits, so MAKELPARAM(1264, 681) prints as "0x02a904f0" and both words stay
// visible; used for WM_SIZE, WM_MOVE and WM_DPICHANGED.
static std::string Packed(std::uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%08llx", static_cast<unsigned long long>(value));
  return text;
}

// Tries in order: names given with NamePointer, names of handles the simulation gave out, the four
// predefined registry roots, then hex; so a test's name for a handle wins over hwnd1.
std::string Handle(const void* handle) {
  if (handle == nullptr) {
    return "null";
  }
  State& s = state();
  if (auto named = s.pointer_names.find(handle); named != s.pointer_names.end()) {
    return named->second;
  }
  const auto value = reinterpret_cast<std::uintptr_t>(handle);
  if (auto known = s.handles.find(value); known != s.handles.end()) {
    return known->second.name;
  }
  // The roots are sign-extended 32-bit values, so the comparison is on the signed 64-bit value:
  // HKEY_CURRENT_USER is 0xFFFFFFFF80000001, equal to LONG 0x80000001 widened.
  switch (static_cast<std::int64_t>(value)) {
    case static_cast<LONG>(0x80000000): return "HKEY_CLASSES_ROOT";
    case static_cast<LONG>(0x80000001): return "HKEY_CURRENT_USER";
    case static_cast<LONG>(0x80000002): return "HKEY_LOCAL_MACHINE";
    case static_cast<LONG>(0x80000003): return "HKEY_USERS";
  }
  return Hex(value);
}

// Unlike Handle, an unnamed pointer prints as "ptr", so logs do not depend on where memory lies.
std::string Pointer(const void* pointer) {
  if (pointer == nullptr) {
    return "null";
  }
  State& s = state();
  if (auto named = s.pointer_names.find(pointer); named != s.pointer_names.end()) {
    return named->second;
  }
  return "ptr";
}

// Decodes UTF-16 units, one per wchar_t, to UTF-8, joining a high surrogate with a following low
// one.
std::string Utf8ForLog(const wchar_t* text, std::size_t length) {
  std::string utf8;
  for (std::size_t index = 0; index < length; ++index) {
    std::uint32_t unit = static_cast<std::uint32_t>(text[index]);
    std::uint32_t code_point = unit;
    // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (unit >= 0xD800 && unit <= 0xDBFF && index + 1 < length) {
      const auto next = static_cast<std::uint32_t>(text[index + 1]);
      if (next >= 0xDC00 && next <= 0xDFFF) {
        code_point = 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00);
        ++index;
      }
    }
    // Unpaired surrogates, NUL and wchar_t values above 0xFFFF are written as \x{...} escapes of
    // the raw unit, so a lone D800 appears as \x{d800} and the log stays valid UTF-8.
    const bool lone_surrogate = code_point >= 0xD800 && code_point <= 0xDFFF;
    if (lone_surrogate || unit > 0xFFFF || unit == 0) {
      char escaped[16];
      std::snprintf(escaped, sizeof escaped, "\\x{%x}", unit);
      utf8 += escaped;
      continue;
    }
    // UTF-8 lengths: one byte below 0x80, two below 0x800, three below 0x10000, four above.
    if (code_point < 0x80) {
      utf8 += static_cast<char>(code_point);
    } else if (code_point < 0x800) {
      utf8 += static_cast<char>(0xC0 | (code_point >> 6));
      utf8 += static_cast<char>(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
      utf8 += static_cast<char>(0xE0 | (code_point >> 12));
      utf8 += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (code_point & 0x3F));
    } else {
      utf8 += static_cast<char>(0xF0 | (code_point >> 18));
      utf8 += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
      utf8 += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (code_point & 0x3F));
    }
  }
  return utf8;
}

// Integer resources print as "#" plus the ID, a null pointer as null, other strings quoted after
// conversion to UTF-8.
std::string Text(const wchar_t* text) {
  if (text == nullptr) {
    return "null";
  }
  if (IS_INTRESOURCE(text)) {
    return "#" + std::to_string(reinterpret_cast<std::uintptr_t>(text));
  }
  return "\"" + Utf8ForLog(text, std::wcslen(text)) + "\"";
}

// Narrow text is copied byte for byte, without checking that it is UTF-8.
std::string Text(const char* text) {
  if (text == nullptr) {
    return "null";
  }
  if (IS_INTRESOURCE(text)) {
    return "#" + std::to_string(reinterpret_cast<std::uintptr_t>(text));
  }
  return "\"" + std::string(text) + "\"";
}

std::string Point(POINT point) {
  return "{" + Dec(point.x) + ", " + Dec(point.y) + "}";
}

// Prints {left, top, right, bottom}, for example {0, 0, 1264, 681}.
std::string Rect(const RECT* rect) {
  if (rect == nullptr) {
    return "null";
  }
  return "{" + Args(Dec(rect->left), Dec(rect->top), Dec(rect->right), Dec(rect->bottom)) + "}";
}

namespace {

struct MessageName {
  UINT message;
  const char* name;
};

// Message numbers with a fixed name; FormatMessageName searches it linearly and falls back to the
// WM_USER and WM_APP ranges, then to hex.
constexpr MessageName kMessageNames[] = {
    {WM_NULL, "WM_NULL"},
    {WM_CREATE, "WM_CREATE"},
    {WM_DESTROY, "WM_DESTROY"},
    {WM_MOVE, "WM_MOVE"},
    {WM_SIZE, "WM_SIZE"},
    {WM_ACTIVATE, "WM_ACTIVATE"},
    {WM_SETFOCUS, "WM_SETFOCUS"},
    {WM_KILLFOCUS, "WM_KILLFOCUS"},
    {WM_ENABLE, "WM_ENABLE"},
    {WM_SETTEXT, "WM_SETTEXT"},
    {WM_GETTEXT, "WM_GETTEXT"},
    {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"},
    {WM_PAINT, "WM_PAINT"},
    {WM_CLOSE, "WM_CLOSE"},
    {WM_QUIT, "WM_QUIT"},
    {WM_QUERYOPEN, "WM_QUERYOPEN"},
    {WM_ERASEBKGND, "WM_ERASEBKGND"},
    {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
    {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"},
    {WM_FONTCHANGE, "WM_FONTCHANGE"},
    {WM_SETCURSOR, "WM_SETCURSOR"},
    {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"},
    {WM_CHILDACTIVATE, "WM_CHILDACTIVATE"},
    {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"},
    {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"},
    {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
    {WM_STYLECHANGING, "WM_STYLECHANGING"},
    {WM_STYLECHANGED, "WM_STYLECHANGED"},
    {WM_GETICON, "WM_GETICON"},
    {WM_NCCREATE, "WM_NCCREATE"},
    {WM_NCDESTROY, "WM_NCDESTROY"},
    {WM_NCCALCSIZE, "WM_NCCALCSIZE"},
    {WM_NCHITTEST, "WM_NCHITTEST"},
    {WM_NCPAINT, "WM_NCPAINT"},
    {WM_NCACTIVATE, "WM_NCACTIVATE"},
    {WM_KEYDOWN, "WM_KEYDOWN"},
    {WM_KEYUP, "WM_KEYUP"},
    {WM_CHAR, "WM_CHAR"},
    {WM_DEADCHAR, "WM_DEADCHAR"},
    {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
    {WM_SYSKEYUP, "WM_SYSKEYUP"},
    {WM_SYSCHAR, "WM_SYSCHAR"},
    {WM_SYSDEADCHAR, "WM_SYSDEADCHAR"},
    {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
    {WM_TIMER, "WM_TIMER"},
    {WM_PARENTNOTIFY, "WM_PARENTNOTIFY"},
    {WM_DPICHANGED, "WM_DPICHANGED"},
    {WM_DWMCOLORIZATIONCOLORCHANGED, "WM_DWMCOLORIZATIONCOLORCHANGED"},
};

// How a message's wParam or lParam is printed: unsigned, as a signed 64-bit number, as eight hex
// digits, by handle name, or by pointer name.
enum class ArgKind { kDecimal, kSignedDecimal, kPacked, kHandle, kPointer };

struct MessageArgKinds {
  ArgKind wparam;
  ArgKind lparam;
};

// Messages whose lParam is a pointer print it by name or as "ptr"; any message not listed gets an
// unsigned wParam and a signed lParam.
MessageArgKinds KindsFor(UINT message) {
  switch (message) {
    case WM_SIZE:
    case WM_MOVE:
      return {ArgKind::kDecimal, ArgKind::kPacked};
    case WM_DPICHANGED:
      return {ArgKind::kPacked, ArgKind::kPointer};
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      return {ArgKind::kHandle, ArgKind::kDecimal};
    case WM_ACTIVATE:
    case WM_NCACTIVATE:
    case WM_PARENTNOTIFY:
      return {ArgKind::kDecimal, ArgKind::kHandle};
    case WM_STYLECHANGING:
    case WM_STYLECHANGED:
      return {ArgKind::kSignedDecimal, ArgKind::kPointer};
    case WM_NCCREATE:
    case WM_CREATE:
    case WM_GETMINMAXINFO:
    case WM_NCCALCSIZE:
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
    case WM_SETTEXT:
    case WM_GETTEXT:
      return {ArgKind::kDecimal, ArgKind::kPointer};
  }
  return {ArgKind::kDecimal, ArgKind::kSignedDecimal};
}

std::string FormatArg(ArgKind kind, std::uint64_t value) {
  switch (kind) {
    case ArgKind::kDecimal: return Dec(value);
    // Reinterprets the 64 bits, so an LPARAM of -1 prints as -1 instead of 18446744073709551615.
    case ArgKind::kSignedDecimal: return Dec(static_cast<std::int64_t>(value));
    case ArgKind::kPacked: return Packed(value);
    case ArgKind::kHandle: return Handle(reinterpret_cast<const void*>(value));
    case ArgKind::kPointer: return Pointer(reinterpret_cast<const void*>(value));
  }
  // Reached only for a value outside the enumerators.
  return Dec(value);
}

}  // namespace

std::string MessageArgs(UINT message, WPARAM wparam, LPARAM lparam) {
  const MessageArgKinds kinds = KindsFor(message);
  // Cutting wParam to int first prints GWL_STYLE as -16 whether the caller widened it with sign or
  // with zero extension.
  if (message == WM_STYLECHANGING || message == WM_STYLECHANGED) {
    // GWL_STYLE and GWL_EXSTYLE are negative indices.
    return Args(Dec(static_cast<std::int64_t>(static_cast<int>(wparam))),
                FormatArg(kinds.lparam, static_cast<std::uint64_t>(lparam)));
  }
  return Args(FormatArg(kinds.wparam, wparam),
              FormatArg(kinds.lparam, static_cast<std::uint64_t>(lparam)));
}

}  // namespace win32sim::internal

namespace win32sim {

using namespace internal;

// Test-side entry: checks only that the log is enabled, so it records even inside a
// ScopedUnrecorded scope.
void Record(std::string entry) {
  if (state().log_enabled) {
    state().log.push_back(std::move(entry));
  }
}

void SetCallLogEnabled(bool enabled) { state().log_enabled = enabled; }

bool CallLogEnabled() { return state().log_enabled; }

ScopedUnrecorded::ScopedUnrecorded() { ++state().unrecorded_depth; }

ScopedUnrecorded::~ScopedUnrecorded() { --state().unrecorded_depth; }

const std::vector<std::string>& CallLog() { return state().log; }

// Also clears each window's own message list, so MessagesOf starts afresh too.
void ClearCallLog() {
  State& s = state();
  s.log.clear();
  for (auto& [handle, window] : s.windows) {
    window->messages.clear();
  }
}

// A mark taken from CallLog().size() yields what was logged since; a mark past the end, as after
// ClearCallLog, yields nothing.
std::vector<std::string> CallLogSince(std::size_t mark) {
  const std::vector<std::string>& log = state().log;
  if (mark >= log.size()) {
    return {};
  }
  return std::vector<std::string>(log.begin() + static_cast<std::ptrdiff_t>(mark), log.end());
}

// The text before the first '(', or the whole entry when there is none, is the name CallsNamed
// matches against.
std::string_view EntryName(std::string_view entry) {
  const std::size_t arrow = entry.find(" <- ");
  const std::size_t open = entry.find('(');
  if (arrow != std::string_view::npos && (open == std::string_view::npos || arrow < open)) {
    return entry.substr(0, open);
  }
  return entry.substr(0, open);
}

// Keeps log order; a name listed twice still picks each matching entry once.
std::vector<std::string> CallsNamed(const std::vector<std::string>& names) {
  // std::less<> lets the set be searched with the string_view from EntryName without building a
  // string.
  const std::set<std::string, std::less<>> wanted(names.begin(), names.end());
  std::vector<std::string> calls;
  for (const std::string& entry : state().log) {
    if (wanted.count(EntryName(entry)) != 0) {
      calls.push_back(entry);
    }
  }
  return calls;
}

std::vector<std::string> CallsNamed(std::initializer_list<std::string_view> names) {
  std::vector<std::string> wanted;
  for (std::string_view name : names) {
    wanted.emplace_back(name);
  }
  return CallsNamed(wanted);
}

// A handle the window table does not hold yields an empty list.
std::vector<std::string> MessagesOf(HWND window) {
  State& s = state();
  auto found = s.windows.find(window);
  if (found == s.windows.end()) {
    return {};
  }
  return found->second->messages;
}

std::vector<std::string> MessageNamesOf(HWND window) {
  std::vector<std::string> names;
  for (const std::string& message : MessagesOf(window)) {
    names.push_back(message.substr(0, message.find('(')));
  }
  return names;
}

// A later call for the same pointer replaces the name; Handle and Pointer both look here first.
void NamePointer(const void* pointer, std::string name) {
  state().pointer_names[pointer] = std::move(name);
}

std::string FormatHandle(const void* handle) { return Handle(handle); }
std::string FormatPointer(const void* pointer) { return Pointer(pointer); }
std::string FormatString(const wchar_t* text) { return Text(text); }
std::string FormatString(const char* text) { return Text(text); }
std::string FormatHex(std::uint64_t value) { return Hex(value); }

// Example: 0x8005 gives "WM_APP+5", 0x0401 "WM_USER+1", and 0xC123, past both ranges, "0xc123".
std::string FormatMessageName(UINT message) {
  for (const MessageName& known : kMessageNames) {
    if (known.message == message) {
      return known.name;
    }
  }
  // 0xBFFF closes the WM_APP range; 0xC000 and above print in hex.
  if (message >= WM_APP && message <= 0xBFFF) {
    return message == WM_APP ? "WM_APP" : "WM_APP+" + std::to_string(message - WM_APP);
  }
  if (message >= WM_USER && message < WM_APP) {
    return message == WM_USER ? "WM_USER" : "WM_USER+" + std::to_string(message - WM_USER);
  }
  return Hex(message);
}

std::string FormatMessageArguments(UINT message, WPARAM wparam, LPARAM lparam) {
  return MessageArgs(message, wparam, lparam);
}

}  // namespace win32sim
