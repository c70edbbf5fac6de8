// The messages both routing benchmarks deliver: the five the shell's windows
// act on and one they pass to default processing. The DPI change suggests the
// window's own rectangle, so that every delivery asks for the same placement
// and none resizes.
#pragma once

#include <windows.h>

// What stands in lParam where a message carries more than a number.
enum class Parameter {
  kValue,       // lparam as given
  kClientSize,  // the window's client width and height, packed
  kWindowRect,  // a pointer to the window's current rectangle
};

struct RoutedMessage {
  const char* name;
  bool handled;  // by the shell's windows; otherwise default processing
  UINT message;
  WPARAM wparam;
  Parameter parameter;
  LPARAM lparam;
};

static const RoutedMessage kRoutedMessages[] = {
    {"WM_SIZE", true, WM_SIZE, SIZE_RESTORED, Parameter::kClientSize, 0},
    {"WM_ACTIVATE", true, WM_ACTIVATE, WA_ACTIVE, Parameter::kValue, 0},
    {"WM_DPICHANGED", true, WM_DPICHANGED, MAKEWPARAM(96, 96),
     Parameter::kWindowRect, 0},
    {"WM_DWMCOLORIZATIONCOLORCHANGED", true, WM_DWMCOLORIZATIONCOLORCHANGED,
     0xff336699, Parameter::kValue, 1},
    {"WM_FONTCHANGE", true, WM_FONTCHANGE, 0, Parameter::kValue, 0},
    // The A key, pressed once (repeat count 1, scan code 0x1e).
    {"WM_KEYDOWN", false, WM_KEYDOWN, 0x41, Parameter::kValue, 0x001e0001},
};
