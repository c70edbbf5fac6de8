/*
 * Implements the view window and its frame timing. Create registers the window classes once, makes
 * a hidden parking window, and then makes the view window as its child; WM_NCCREATE binds that
 * window to its FlutterDesktopView through GWLP_USERDATA. ScheduleFrame arms a one-shot timer, and
 * on WM_TIMER the view invalidates itself, reports the frame to the engine and re-arms when an
 * interval is set. Paint draws the application name read at construction and the engine's entry
 * arguments. WM_NCDESTROY clears window_, so the destructor and ScheduleFrame only touch a window
 * that still exists.
 */
#include "flutter_desktop_view.h"

#include <cwchar>
#include <string>
#include <type_traits>
#include <vector>

#include "flutter_desktop_engine.h"
#include "text_conversion.h"

// A linker-provided symbol at the start of this module's image; its address is the module's
// instance handle, so the classes and windows belong to this library rather than to the
// executable.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

constexpr wchar_t kViewClass[] = L"QUORVELL_ENGINE_VIEW";
constexpr wchar_t kParkingClass[] = L"QUORVELL_ENGINE_VIEW_PARKING";
// A single timer id: calling SetTimer again with it replaces the pending timer, which is why
// frames asked for before one is presented merge into it.
constexpr UINT_PTR kFrameTimer = 1;

HINSTANCE ThisLibrary() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

// Milliseconds from the environment variable name, kept within the timer's
// range; 0 when it is not set.
UINT MillisecondsFromEnvironment(const wchar_t* name) {
  // Values of 16 characters or more make length the size needed, and they count as unset.
  wchar_t text[16] = {};
  const DWORD length = GetEnvironmentVariableW(name, text, _countof(text));
  if (length == 0 || length >= _countof(text)) return 0;
  // Examples: "250" gives 250, "90000" gives 60000, and "5", "0" or non-numeric text (wcstoul
  // yields 0) gives USER_TIMER_MINIMUM, so a set variable never yields 0.
  const unsigned long milliseconds = std::wcstoul(text, nullptr, 10);
  if (milliseconds < USER_TIMER_MINIMUM) return USER_TIMER_MINIMUM;
  if (milliseconds > 60000) return 60000;
  return static_cast<UINT>(milliseconds);
}

// How long the stand-in takes to render a frame. Real engines take a frame
// or more; the end-to-end tests stretch it (QUORVELL_ENGINE_FRAME_DELAY_MS)
// to watch the window while it still waits for its first frame.
UINT FrameDelayMilliseconds() {
  const UINT delay =
      MillisecondsFromEnvironment(L"QUORVELL_ENGINE_FRAME_DELAY_MS");
  // Unset, a frame is presented after the shortest delay the timer allows.
  return delay == 0 ? USER_TIMER_MINIMUM : delay;
}

// An application that animates keeps a real engine presenting frames after
// the one that was asked for. QUORVELL_ENGINE_FRAME_INTERVAL_MS makes the
// stand-in do that, one frame every interval; unset, it presents only the
// frames asked for.
UINT FrameIntervalMilliseconds() {
  return MillisecondsFromEnvironment(L"QUORVELL_ENGINE_FRAME_INTERVAL_MS");
}

void RegisterWindowClasses(WNDPROC view_procedure) {
  // Classes are registered only on the first Create, and RegisterClassW results go unchecked; a
  // class that is missing surfaces as a CreateWindowExW failure in Create.
  static bool registered = false;
  if (registered) return;
  WNDCLASSW view_class = {};
  view_class.lpfnWndProc = view_procedure;
  view_class.hInstance = ThisLibrary();
  view_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  view_class.lpszClassName = kViewClass;
  RegisterClassW(&view_class);
  WNDCLASSW parking_class = {};
  parking_class.lpfnWndProc = DefWindowProcW;
  parking_class.hInstance = ThisLibrary();
  parking_class.lpszClassName = kParkingClass;
  RegisterClassW(&parking_class);
  registered = true;
}

struct GdiObjectDeleter {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using UniqueFont =
    std::unique_ptr<std::remove_pointer_t<HFONT>, GdiObjectDeleter>;
using UniqueBrush =
    std::unique_ptr<std::remove_pointer_t<HBRUSH>, GdiObjectDeleter>;

UniqueFont MakeFont(int pixel_height, int weight) {
  // A negative height asks for a character height of that many pixels rather than a cell height.
  return UniqueFont(CreateFontW(-pixel_height, 0, 0, 0, weight, FALSE, FALSE,
                                FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                                DEFAULT_PITCH | FF_SWISS, L"Tahoma"));
}

void DrawLine(HDC dc, HFONT font, const std::wstring& text, RECT& area) {
  const HGDIOBJ previous = SelectObject(dc, font);
  RECT line = area;
  // DT_CALCRECT only measures the text into line; the second call draws it in that measured
  // rectangle.
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &line,
            DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &line,
            DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, previous);
  // The next line starts a third of this line's height below it: with a line from 32 to 98, the
  // next top is 98 + 22 = 120.
  area.top = line.bottom + (line.bottom - line.top) / 3;
}

}  // namespace

std::unique_ptr<FlutterDesktopView> FlutterDesktopView::Create(
    int width, int height, FlutterDesktopEngine* engine) {
  RegisterWindowClasses(&FlutterDesktopView::WindowProc);
  // Plain new, because the constructor is private and std::make_unique cannot reach it.
  std::unique_ptr<FlutterDesktopView> view(new FlutterDesktopView(engine));
  // A zero-size window without WS_VISIBLE, so it never shows, and it serves only as the view's
  // first parent.
  view->parking_window_ =
      CreateWindowExW(0, kParkingClass, L"", WS_OVERLAPPED, 0, 0, 0, 0, nullptr,
                      nullptr, ThisLibrary(), nullptr);
  // Returning null destroys the view, and the destructor skips windows that were never made.
  if (view->parking_window_ == nullptr) return nullptr;
  // The window procedure stores window_ when the window is bound.
  CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, width,
                  height, view->parking_window_, nullptr, ThisLibrary(),
                  view.get());
  // window_ is set during CreateWindowExW by WindowProc, so it stays null only when the view
  // window could not be made; the parking window is then destroyed with the view.
  if (view->window_ == nullptr) return nullptr;
  return view;
}

FlutterDesktopView::FlutterDesktopView(FlutterDesktopEngine* engine)
    : engine_(engine), application_name_(engine->ReadApplicationName()) {}

FlutterDesktopView::~FlutterDesktopView() {
  // window_ is already null when Windows destroyed the view first, and the view window goes before
  // its parking window.
  if (window_ != nullptr) DestroyWindow(window_);
  if (parking_window_ != nullptr) DestroyWindow(parking_window_);
}

void FlutterDesktopView::ScheduleFrame() {
  // Does nothing once the window is gone.
  if (window_ == nullptr) return;
  SetTimer(window_, kFrameTimer, FrameDelayMilliseconds(), nullptr);
}

LRESULT CALLBACK FlutterDesktopView::WindowProc(HWND window, UINT message,
                                                WPARAM wparam, LPARAM lparam) {
  // WM_NCCREATE is the first message that carries the create parameter, and binding here sets
  // window_ before CreateWindowExW returns; earlier messages find no view and go to
  // DefWindowProcW.
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    auto* view = static_cast<FlutterDesktopView*>(create->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(view));
    view->window_ = window;
  }
  auto* view = reinterpret_cast<FlutterDesktopView*>(
      GetWindowLongPtrW(window, GWLP_USERDATA));
  if (view == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  return view->HandleMessage(window, message, wparam, lparam);
}

LRESULT FlutterDesktopView::HandleMessage(HWND window, UINT message,
                                          WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_TIMER:
      if (wparam != kFrameTimer) break;
      // Killed first so the timer fires once per arming; the paint itself arrives later as
      // WM_PAINT, after the engine has been told of the frame.
      KillTimer(window, kFrameTimer);
      InvalidateRect(window, nullptr, FALSE);
      engine_->OnFramePresented();
      // The interval is read again on each frame, so changing the variable takes effect at the
      // next frame.
      if (const UINT interval = FrameIntervalMilliseconds()) {
        SetTimer(window, kFrameTimer, interval, nullptr);
      }
      return 0;
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT covers every pixel
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_NCDESTROY:
      // Cleared so that no later message reaches this object, and window_ null tells the
      // destructor and ScheduleFrame that the window is gone.
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      window_ = nullptr;
      break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

void FlutterDesktopView::Paint(HWND window) {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(window, &paint);
  RECT area;
  GetClientRect(window, &area);
  // The brush and fonts are made for each paint and deleted when they leave scope; DrawLine has
  // already selected each font back out.
  const UniqueBrush background(CreateSolidBrush(RGB(0x1b, 0x26, 0x3b)));
  FillRect(dc, &area, background.get());

  SetBkMode(dc, TRANSPARENT);
  // Text starts 40 pixels from the left and 32 from the top, and DrawLine moves area.top down
  // after each line.
  area.left += 40;
  area.top += 32;
  const UniqueFont title_font = MakeFont(56, FW_BOLD);
  const UniqueFont text_font = MakeFont(22, FW_NORMAL);

  SetTextColor(dc, RGB(0xff, 0xff, 0xff));
  DrawLine(dc, title_font.get(), application_name_, area);

  SetTextColor(dc, RGB(0xc8, 0xd2, 0xe6));
  // With the arguments {"a", ""} the lines read "Entry arguments: 2", "0: “a”" and "1: “”".
  const std::vector<std::string>& arguments = engine_->entry_arguments();
  DrawLine(dc, text_font.get(),
           L"Entry arguments: " + std::to_wstring(arguments.size()), area);
  for (size_t i = 0; i < arguments.size(); ++i) {
    DrawLine(dc, text_font.get(),
             std::to_wstring(i) + L": \u201c" + WideFromUtf8(arguments[i]) +
                 L"\u201d",
             area);
  }
  EndPaint(window, &paint);
}
