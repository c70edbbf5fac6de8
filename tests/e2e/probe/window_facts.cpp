/*
 * Builds the one-line JSON that WindowFactsJson returns by querying the window through user32 and
 * formatting each fact with small helpers. JsonString escapes text, JsonRect prints a rectangle as
 * four numbers, and ScreenRect and ClientScreenRect give the outer and client rectangles in screen
 * coordinates. DirectChildren narrows the recursive child enumeration to immediate children, and
 * each child gets its own object in the "children" array. The helpers keep no state, so each call
 * reads the window afresh.
 */
#include "window_facts.h"

#include <cstdio>
#include <vector>

namespace {

// Non-ASCII text goes out as \u escapes of its UTF-16 units, so the output
// is plain ASCII whatever the console's code page.
std::string JsonString(const std::wstring& text) {
  std::string out = "\"";
  for (const wchar_t c : text) {
    if (c == L'"' || c == L'\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
      out += escape;
    }
  }
  return out + "\"";
}

std::string JsonRect(const RECT& r) {
  char text[64];
  std::snprintf(text, sizeof text, "[%ld, %ld, %ld, %ld]", r.left, r.top,
                r.right, r.bottom);
  return text;
}

std::wstring WindowTitle(HWND window) {
  // One extra unit leaves room for the terminating NUL that GetWindowTextW writes. The string is
  // then cut to the count it reports, so a title that got shorter in between leaves no trailing
  // NULs.
  std::wstring title(static_cast<size_t>(GetWindowTextLengthW(window)) + 1,
                     L'\0');
  title.resize(
      GetWindowTextW(window, title.data(), static_cast<int>(title.size())));
  return title;
}

std::wstring ClassName(HWND window) {
  wchar_t name[256] = {};
  // GetClassNameW returns the number of characters copied and 0 on failure, so a failed lookup
  // gives an empty class name.
  return std::wstring(name, GetClassNameW(window, name, 256));
}

RECT ScreenRect(HWND window) {
  RECT rect = {};
  GetWindowRect(window, &rect);
  return rect;
}

RECT ClientScreenRect(HWND window) {
  RECT client = {};
  GetClientRect(window, &client);
  POINT origin = {0, 0};
  // GetClientRect's origin is always 0,0, so the client's top-left is mapped to the screen and its
  // width and height are added. A 320 by 200 client at screen 10,30 gives [10, 30, 330, 230].
  ClientToScreen(window, &origin);
  return RECT{origin.x, origin.y, origin.x + client.right,
              origin.y + client.bottom};
}

std::vector<HWND> DirectChildren(HWND window) {
  struct Search {
    HWND parent;
    std::vector<HWND> children;
  } search{window, {}};
  EnumChildWindows(
      window,
      [](HWND child, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        // EnumChildWindows also visits grandchildren, so only windows whose parent is the given
        // window are kept.
        if (GetAncestor(child, GA_PARENT) == s->parent) {
          s->children.push_back(child);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.children;
}

}  // namespace

std::string WindowFactsJson(HWND window) {
  std::string json =
      "{\"title\": " + JsonString(WindowTitle(window)) +
      ", \"visible\": " + (IsWindowVisible(window) ? "true" : "false") +
      ", \"iconic\": " + (IsIconic(window) ? "true" : "false") +
      ", \"zoomed\": " + (IsZoomed(window) ? "true" : "false") +
      ", \"window\": " + JsonRect(ScreenRect(window)) +
      ", \"client\": " + JsonRect(ClientScreenRect(window)) +
      ", \"children\": [";
  const std::vector<HWND> children = DirectChildren(window);
  for (size_t i = 0; i < children.size(); ++i) {
    if (i != 0) json += ", ";
    json +=
        "{\"class\": " + JsonString(ClassName(children[i])) +
        ", \"visible\": " + (IsWindowVisible(children[i]) ? "true" : "false") +
        ", \"window\": " + JsonRect(ScreenRect(children[i])) + "}";
  }
  return json + "]}";
}
