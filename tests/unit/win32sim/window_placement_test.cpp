// Placement: which moves and sizes send WM_MOVE and WM_SIZE, the client area
// the fixed non-client metrics leave at each DPI, parents and minimising.
#include <gtest/gtest.h>
#include <windows.h>
#include <win32sim/win32sim.h>

#include <ostream>
#include <string>
#include <vector>

#include "sequence_compare.h"
#include "sim_fixture.h"

namespace {

// One move or resize of the hidden window. target is converted to x, y, width and height, and
// messages and window_after are what the window receives and where it ends up.
struct PlacementCase {
  const char* name;
  bool move_window;  // MoveWindow, else SetWindowPos with SWP_NOZORDER | SWP_NOACTIVATE
  RECT target;       // left, top, right, bottom
  UINT extra_flags;  // for SetWindowPos
  std::vector<std::string> messages;
  RECT window_after;
};

// Parameters print as their case name, not as bytes.
void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

class Placement : public SimTest, public ::testing::WithParamInterface<PlacementCase> {};

// The window starts hidden at {10, 10, 650, 490}. Unless SWP_NOSIZE is
// given, default processing of WM_WINDOWPOSCHANGING asks for the tracking size.
TEST_P(Placement, SizeAndMoveMessagesOnlyForWhatChanged) {
  const PlacementCase& c = GetParam();
  const HWND window = CreateTop();
  win32sim::ClearCallLog();

  const RECT& t = c.target;
  // The width is right - left and the height is bottom - top. For example, MoveOnly gives 640 by
  // 480, the current size, so only WM_MOVE follows.
  const BOOL moved =
      c.move_window ? MoveWindow(window, t.left, t.top, t.right - t.left, t.bottom - t.top, TRUE)
                    : SetWindowPos(window, nullptr, t.left, t.top, t.right - t.left, t.bottom - t.top,
                                   SWP_NOZORDER | SWP_NOACTIVATE | c.extra_flags);

  EXPECT_TRUE(moved);
  // WM_NCCALCSIZE(1, ...) and WM_SIZE appear only when the size changes, WM_MOVE only when the
  // position changes, and nothing after WM_GETMINMAXINFO when neither changes.
  EXPECT_SEQUENCE(c.messages, win32sim::MessagesOf(window));
  RECT now{};
  GetWindowRect(window, &now);
  EXPECT_EQ(now.left, c.window_after.left);
  EXPECT_EQ(now.top, c.window_after.top);
  EXPECT_EQ(now.right, c.window_after.right);
  EXPECT_EQ(now.bottom, c.window_after.bottom);
}

// The client area is the window less 16 in width and 39 in height, with its origin 8 right and 31
// down. For example, MoveOnly sends x 28 (0x1c) and y 61 (0x3d). SizeOnly sends 684 by 461 (0x2ac,
// 0x1cd). MoveAndSize sends x 8, y 31, then 784 by 561.
INSTANTIATE_TEST_SUITE_P(
    Moves, Placement,
    ::testing::Values(
        PlacementCase{"SameRectangle", false, {10, 10, 650, 490}, 0,
                      {"WM_WINDOWPOSCHANGING(0, ptr)", "WM_GETMINMAXINFO(0, ptr)"}, {10, 10, 650, 490}},
        PlacementCase{"MoveOnly", true, {20, 30, 660, 510}, 0,
                      {"WM_WINDOWPOSCHANGING(0, ptr)", "WM_GETMINMAXINFO(0, ptr)", "WM_WINDOWPOSCHANGED(0, ptr)",
                       "WM_MOVE(0, 0x003d001c)"},
                      {20, 30, 660, 510}},
        PlacementCase{"SizeOnly", false, {10, 10, 710, 510}, 0,
                      {"WM_WINDOWPOSCHANGING(0, ptr)", "WM_GETMINMAXINFO(0, ptr)", "WM_NCCALCSIZE(1, ptr)",
                       "WM_WINDOWPOSCHANGED(0, ptr)", "WM_SIZE(0, 0x01cd02ac)"},
                      {10, 10, 710, 510}},
        PlacementCase{"MoveAndSize", true, {0, 0, 800, 600}, 0,
                      {"WM_WINDOWPOSCHANGING(0, ptr)", "WM_GETMINMAXINFO(0, ptr)", "WM_NCCALCSIZE(1, ptr)",
                       "WM_WINDOWPOSCHANGED(0, ptr)", "WM_MOVE(0, 0x001f0008)",
                       "WM_SIZE(0, 0x02310310)"},
                      {0, 0, 800, 600}},
        PlacementCase{"NoSizeNoMoveIgnoresTheNumbers", false, {99, 99, 199, 199},
                      SWP_NOSIZE | SWP_NOMOVE, {"WM_WINDOWPOSCHANGING(0, ptr)"},
                      {10, 10, 650, 490}}),
    [](const auto& info) { return std::string(info.param.name); });

// The window size to create at a monitor DPI, and the client size expected from it.
struct MetricsCase {
  UINT dpi;
  int width;
  int height;
  LONG client_width;
  LONG client_height;
};

// Parameters print as their case, not as bytes.
void PrintTo(const MetricsCase& c, std::ostream* out) { *out << c.dpi << " DPI"; }

class ClientMetrics : public SimTest, public ::testing::WithParamInterface<MetricsCase> {};

TEST_P(ClientMetrics, OverlappedClientAreaIsTheWindowLessScaledFrameAndCaption) {
  const MetricsCase& c = GetParam();
  // The single monitor is set before creation, because the window takes its DPI from the monitor
  // it is created on.
  win32sim::SetMonitors({{RECT{0, 0, 3840, 2160}, c.dpi}});

  const HWND window = CreateTop(RECT{10, 10, 10 + c.width, 10 + c.height});

  RECT client{};
  ASSERT_TRUE(GetClientRect(window, &client));
  EXPECT_EQ(client.left, 0);
  EXPECT_EQ(client.top, 0);
  EXPECT_EQ(client.right, c.client_width);
  EXPECT_EQ(client.bottom, c.client_height);
  EXPECT_EQ(GetDpiForWindow(window), c.dpi);
}

// The losses match a frame of 8 and a caption of 23 scaled by dpi/96 and rounded down. At 120:
// frame 10 and caption 28 (from 28.75), so width loses 20 and height 10+28+10=48. At 144: 24 and
// 12+34+12=58. At 192: 32 and 78.
INSTANTIATE_TEST_SUITE_P(Dpi, ClientMetrics,
                         ::testing::Values(MetricsCase{96, 1280, 720, 1264, 681},
                                           MetricsCase{120, 1600, 900, 1580, 852},
                                           MetricsCase{144, 1920, 1080, 1896, 1022},
                                           MetricsCase{192, 2560, 1440, 2528, 1362}),
                         [](const auto& info) { return std::to_string(info.param.dpi); });

using WindowPlacement = SimTest;

TEST_F(WindowPlacement, CreationKeepsAnOverlappedWindowWithinItsTrackingSize) {
  // A 10 by 10 request grows to the tracking minimum of 136 by 39. The 39 is frame and caption
  // alone, which leaves no client height.
  const HWND tiny = CreateTop(RECT{0, 0, 10, 10});
  RECT rect{};
  GetWindowRect(tiny, &rect);
  EXPECT_EQ(rect.right - rect.left, 136);
  EXPECT_EQ(rect.bottom - rect.top, 39);

  // The default monitor is 1920 by 1080; the frame and caption may stick out.
  const HWND huge = CreateTop(RECT{0, 0, 5000, 5000});
  GetWindowRect(huge, &rect);
  // The client area is capped at the default monitor's 1920 by 1080, and the frame and caption are
  // added on top.
  EXPECT_EQ(rect.right - rect.left, 1920 + 16);
  EXPECT_EQ(rect.bottom - rect.top, 1080 + 39);
}

TEST_F(WindowPlacement, AdoptedChildHasItsNewParentAndAClientAreaOfItsWholeSize) {
  const HWND top = CreateTop();
  const HWND holder = CreateTop();
  const HWND child = CreateChild(holder, RECT{0, 0, 300, 200}, WS_CHILD);

  // SetParent returns the previous parent.
  EXPECT_EQ(SetParent(child, top), holder);
  EXPECT_EQ(GetParent(child), top);
  EXPECT_EQ(win32sim::FormatHandle(SetParent(holder, top)), "desktop")
      << "a top-level window's previous parent is the desktop";
  // 624 by 441 is top's client size, so the child fills it exactly.
  EXPECT_TRUE(MoveWindow(child, 0, 0, 624, 441, TRUE));

  RECT client{};
  GetClientRect(child, &client);
  // A WS_CHILD window has no frame or caption, so its client area is its whole size.
  EXPECT_EQ(client.right, 624);
  EXPECT_EQ(client.bottom, 441);
  // On the screen the child sits at the parent's client origin.
  RECT on_screen{};
  GetWindowRect(child, &on_screen);
  // The child sits at top's client origin: window origin 10, 10 plus the 8 px frame and the 31 px
  // frame and caption.
  EXPECT_EQ(on_screen.left, 10 + 8);
  EXPECT_EQ(on_screen.top, 10 + 31);
}

TEST_F(WindowPlacement, MinimisedWindowHasNoClientAreaAndRestoringBringsItBack) {
  const HWND window = CreateTop();
  ShowWindow(window, SW_SHOWNORMAL);
  win32sim::ClearCallLog();

  ShowWindow(window, SW_MINIMIZE);
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, 0);
  EXPECT_EQ(client.bottom, 0);
  // wParam 1 marks the minimised size, with a zero client area. The subsequence check allows other
  // messages around it.
  EXPECT_SUBSEQUENCE((std::vector<std::string>{"WM_SIZE(1, 0x00000000)"}),
                     win32sim::MessagesOf(window));

  win32sim::ClearCallLog();
  ShowWindow(window, SW_RESTORE);
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, 624);
  EXPECT_EQ(client.bottom, 441);
  // Restoring sends wParam 0 with the 624 by 441 client area again.
  EXPECT_SUBSEQUENCE((std::vector<std::string>{"WM_SIZE(0, 0x01b90270)"}),
                     win32sim::MessagesOf(window));
}

TEST_F(WindowPlacement, MonitorLookupFindsTheHoldingOrNearestMonitor) {
  win32sim::SetMonitors({{RECT{0, 0, 1920, 1080}, 96}, {RECT{1920, 0, 3840, 1080}, 144}});
  const HMONITOR first = win32sim::MonitorHandle(0);
  const HMONITOR second = win32sim::MonitorHandle(1);

  EXPECT_EQ(MonitorFromPoint(POINT{10, 10}, MONITOR_DEFAULTTONEAREST), first);
  EXPECT_EQ(MonitorFromPoint(POINT{2000, 10}, MONITOR_DEFAULTTONEAREST), second);
  // (5000, -300) lies right of both monitors, so the nearest is the second. (-50, 500) lies left
  // of the first.
  EXPECT_EQ(MonitorFromPoint(POINT{5000, -300}, MONITOR_DEFAULTTONEAREST), second);
  EXPECT_EQ(MonitorFromPoint(POINT{-50, 500}, MONITOR_DEFAULTTONEAREST), first);
  // The primary choice returns monitor 0 however far the point lies. The null choice returns
  // nothing for a point outside every monitor.
  EXPECT_EQ(MonitorFromPoint(POINT{5000, -300}, MONITOR_DEFAULTTOPRIMARY), first);
  EXPECT_EQ(MonitorFromPoint(POINT{5000, -300}, MONITOR_DEFAULTTONULL), nullptr);
  EXPECT_EQ(win32sim::MonitorDpi(second), 144u);
  // A window takes the DPI of the monitor it is created on.
  EXPECT_EQ(GetDpiForWindow(CreateTop(RECT{2000, 10, 2640, 490})), 144u);
}

TEST_F(WindowPlacement, ScalingChangeSendsDpiChangedWithTheScaledSuggestion) {
  const HWND window = CreateTop();
  RECT suggested{};
  // The handler copies the suggested rectangle and does not apply it. The window's DPI still reads
  // 120 afterwards.
  Answer(WM_DPICHANGED, [&](HWND, WPARAM, LPARAM lparam) -> LRESULT {
    suggested = *reinterpret_cast<RECT*>(lparam);
    return 0;
  });
  win32sim::ClearCallLog();

  win32sim::ChangeMonitorDpi(0, 120);

  // wParam carries the new DPI 120 (0x78) in both halves. The suggestion keeps the top-left at 10,
  // 10 and scales 640 by 480 by 120/96, which gives 800 by 600.
  EXPECT_SEQUENCE((std::vector<std::string>{"WM_DPICHANGED(0x00780078, ptr)"}),
                  win32sim::MessagesOf(window));
  EXPECT_EQ(suggested.left, 10);
  EXPECT_EQ(suggested.top, 10);
  EXPECT_EQ(suggested.right, 10 + 800);
  EXPECT_EQ(suggested.bottom, 10 + 600);
  EXPECT_EQ(GetDpiForWindow(window), 120u);
}

}  // namespace
