// Activation and focus when the top window answers WM_ACTIVATE as the shell
// does, by giving the focus to its child: while the child is embedded into the
// hidden window, at the first show, at minimise and restore, and while the
// window is destroyed.
#include "expect_messages.h"
#include "window_fixture.h"

namespace {

class ActivationFocus : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    top_ = CreateTop();
    ASSERT_NE(top_, nullptr);
    child_ = CreateChild(top_);
    ASSERT_NE(child_, nullptr);
    Recorder().focus_at_top_activate = child_;
    MessageLog().clear();
  }

  static std::vector<LoggedMessage> FocusMessages() {
    return Only({WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS, WM_DESTROY}, MessageLog());
  }

  HWND top_ = nullptr;
  HWND child_ = nullptr;
};

static const std::vector<ExpectedMessage> kEmbedIntoHiddenWindow = {
    {Role::top, WM_ACTIVATE},
    {Role::child, WM_SETFOCUS},
};

static const std::vector<ExpectedMessage> kFirstShowOfUnfocusedWindow = {
    {Role::top, WM_ACTIVATE},
    {Role::child, WM_SETFOCUS},
};

static const std::vector<ExpectedMessage> kDestroyWithFocusedChild = {
    {Role::top, WM_ACTIVATE},
    {Role::child, WM_KILLFOCUS},
    {Role::top, WM_DESTROY},
    {Role::child, WM_DESTROY},
};

TEST_F(ActivationFocus, EmbeddingIntoTheHiddenWindowFocusesTheChildOnce) {
  SetFocus(child_);
  EXPECT_MESSAGES(kEmbedIntoHiddenWindow, FocusMessages());
  EXPECT_EQ(GetFocus(), child_);
  MessageLog().clear();

  EXPECT_EQ(ShowWindow(top_, SW_SHOWNORMAL), 0);
  EXPECT_MESSAGES({}, FocusMessages());
  EXPECT_EQ(GetFocus(), child_);
}

TEST_F(ActivationFocus, FirstShowHandsTheFocusToTheChild) {
  EXPECT_EQ(ShowWindow(top_, SW_SHOWNORMAL), 0);
  EXPECT_MESSAGES(kFirstShowOfUnfocusedWindow, FocusMessages());
  EXPECT_EQ(GetFocus(), child_);
}

TEST_F(ActivationFocus, DestroyingTheShownWindowLeavesNoFocus) {
  SetFocus(child_);
  ShowWindow(top_, SW_SHOWNORMAL);
  MessageLog().clear();

  EXPECT_NE(DestroyWindow(top_), 0);
  EXPECT_MESSAGES(kDestroyWithFocusedChild, FocusMessages());
  EXPECT_EQ(GetFocus(), nullptr);
}

// Restoring activates the window again after refitting it, so the shell's
// WM_ACTIVATE hands the focus back to the child. Where the focus rests while
// the window is minimised is not pinned: Wine leaves it on the child, Windows
// is documented to clear it.
static const std::vector<ExpectedMessage> kMinimise = {
    {Role::top, WM_SIZE},
};

static const std::vector<ExpectedMessage> kRestore = {
    {Role::top, WM_SIZE},
    {Role::top, WM_ACTIVATE},
};

TEST_F(ActivationFocus, RestoreActivatesAgainAndTheChildGetsTheFocusBack) {
  ShowWindow(top_, SW_SHOWNORMAL);
  MessageLog().clear();

  ShowWindow(top_, SW_MINIMIZE);
  EXPECT_MESSAGES(kMinimise, Only({WM_ACTIVATE, WM_SIZE}, MessageLog()));
  MessageLog().clear();

  ShowWindow(top_, SW_RESTORE);
  const auto watched = Only({WM_ACTIVATE, WM_SIZE}, MessageLog());
  EXPECT_MESSAGES(kRestore, watched);
  if (watched.size() > 1) {
    EXPECT_EQ(LOWORD(watched[1].wparam), WA_ACTIVE);
  }
  EXPECT_EQ(GetFocus(), child_);
}

}  // namespace
