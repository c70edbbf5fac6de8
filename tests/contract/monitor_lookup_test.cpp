// MonitorFromPoint as the shell calls it, with the unscaled origin: a monitor is
// found for any point, on a screen or far from all of them.
#include <gtest/gtest.h>
#include <windows.h>

namespace {

TEST(MonitorLookup, NearestFindsAMonitorForAnyPoint) {
  const POINT on_screen = {10, 10};
  const POINT far_away = {-100000, -100000};

  HMONITOR holding = MonitorFromPoint(on_screen, MONITOR_DEFAULTTONEAREST);
  EXPECT_NE(holding, nullptr);
  EXPECT_EQ(MonitorFromPoint(on_screen, MONITOR_DEFAULTTONULL), holding)
      << "the point lies on that monitor";
  EXPECT_NE(MonitorFromPoint(far_away, MONITOR_DEFAULTTONEAREST), nullptr);
  EXPECT_EQ(MonitorFromPoint(far_away, MONITOR_DEFAULTTONULL), nullptr);
}

}  // namespace
