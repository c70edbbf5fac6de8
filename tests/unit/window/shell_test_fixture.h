// The fixture every shell unit test starts from: a fresh simulated Win32, a
// fresh recording embedding and well-behaved plugins. At the end it checks
// that the embedding saw no misuse and that no window object is left over,
// since the window class bookkeeping is process-wide.
#ifndef QUORVELL_TESTS_UNIT_WINDOW_SHELL_TEST_FIXTURE_H_
#define QUORVELL_TESTS_UNIT_WINDOW_SHELL_TEST_FIXTURE_H_

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <win32sim/win32sim.h>

#include <ostream>
#include <string>
#include <vector>

#include "fake_engine.h"
#include "fake_plugins.h"
#include "win32_window.h"

// Parameter tables print as their case names. In the including file's own
// unnamed namespace, where its case structs live, so that gtest finds it.
namespace {
template <typename Case>
auto operator<<(std::ostream& out, const Case& c) -> decltype(c.name, out) {
  return out << c.name;
}
}  // namespace

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    win32sim::Reset();
    fake_engine::Reset();
    fake_plugins::Reset();
  }

  void TearDown() override {
    EXPECT_THAT(fake_engine::Misuses(), ::testing::IsEmpty());
    EXPECT_EQ(Win32Window::live_window_objects(), 0)
        << "a window object outlived its test";
  }

  // The log entries from mark on.
  static std::vector<std::string> Since(std::size_t mark) {
    return win32sim::CallLogSince(mark);
  }
  static std::size_t Mark() { return win32sim::CallLog().size(); }
};

#endif  // QUORVELL_TESTS_UNIT_WINDOW_SHELL_TEST_FIXTURE_H_
