// SetWindowPos and MoveWindow: which of WM_MOVE and WM_SIZE they send before
// returning, and how the outer and client rectangles relate.
#include "expect_messages.h"
#include "window_fixture.h"

namespace {

using WindowPlacement = WindowFixture;

struct PlacementCase {
  const char* name;
  RECT target;
  std::vector<ExpectedMessage> expected;
};

// From kTopRect. WM_SIZE only when the size changes: the shell's DPI change
// relies on the WM_SIZE that follows a resize, and on none after a pure move.
static const PlacementCase kPlacements[] = {
    {"same place and size", {10, 10, 650, 490}, {}},
    {"moved only", {30, 40, 670, 520}, {{Role::top, WM_MOVE}}},
    {"resized only", {10, 10, 710, 510}, {{Role::top, WM_SIZE}}},
    {"moved and resized", {30, 40, 730, 540}, {{Role::top, WM_MOVE}, {Role::top, WM_SIZE}}},
};

enum class Mover { set_window_pos, move_window };

void Place(Mover mover, HWND window, const RECT& r) {
  if (mover == Mover::set_window_pos) {
    // The flags the shell passes at a DPI change.
    EXPECT_NE(SetWindowPos(window, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                           SWP_NOZORDER | SWP_NOACTIVATE),
              0);
  } else {
    EXPECT_NE(MoveWindow(window, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE), 0);
  }
}

TEST_F(WindowPlacement, SizeMessageOnlyWhenTheSizeChanges) {
  for (Mover mover : {Mover::set_window_pos, Mover::move_window}) {
    for (const PlacementCase& c : kPlacements) {
      SCOPED_TRACE(std::string(mover == Mover::set_window_pos ? "SetWindowPos, " : "MoveWindow, ") +
                   c.name);
      HWND top = CreateTop();
      ASSERT_NE(top, nullptr);
      MessageLog().clear();

      Place(mover, top, c.target);
      EXPECT_MESSAGES(c.expected, Only({WM_MOVE, WM_SIZE}, MessageLog()));
      EXPECT_SIZES_MATCH_CLIENT_AREA(Role::top, top);

      RECT outer{};
      ASSERT_NE(GetWindowRect(top, &outer), 0);
      EXPECT_EQ(outer.left, c.target.left);
      EXPECT_EQ(outer.top, c.target.top);
      EXPECT_EQ(outer.right, c.target.right);
      EXPECT_EQ(outer.bottom, c.target.bottom);
      DestroyWindow(top);
    }
  }
}

// Exact frame and caption sizes differ: at 96 DPI Wine 8 takes 8 by 27 pixels
// from a WS_OVERLAPPEDWINDOW window, Windows 10 16 by 39, and the simulation
// follows Windows. What holds on all of them is stated instead of numbers.
TEST_F(WindowPlacement, ClientAreaIsTheOuterRectangleLessAFixedFrame) {
  HWND top = CreateTop();
  ASSERT_NE(top, nullptr);

  RECT outer{}, client{};
  ASSERT_NE(GetWindowRect(top, &outer), 0);
  ASSERT_NE(GetClientRect(top, &client), 0);
  EXPECT_EQ(outer.left, kTopRect.left);
  EXPECT_EQ(outer.top, kTopRect.top);
  EXPECT_EQ(outer.right, kTopRect.right);
  EXPECT_EQ(outer.bottom, kTopRect.bottom);
  EXPECT_EQ(client.left, 0);
  EXPECT_EQ(client.top, 0);

  const LONG frame_width = (outer.right - outer.left) - client.right;
  const LONG frame_height = (outer.bottom - outer.top) - client.bottom;
  EXPECT_GT(frame_width, 0) << "left and right borders";
  EXPECT_GT(frame_height, frame_width) << "the caption adds to top and bottom borders";
  EXPECT_GT(client.right, 0);
  EXPECT_GT(client.bottom, 0);

  Place(Mover::set_window_pos, top, {10, 10, 910, 710});
  RECT resized{};
  ASSERT_NE(GetClientRect(top, &resized), 0);
  EXPECT_EQ(900 - resized.right, frame_width) << "the frame does not grow with the window";
  EXPECT_EQ(700 - resized.bottom, frame_height);
}

}  // namespace
