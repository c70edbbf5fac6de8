// The base window's message handler, the child it embeds, showing, and the
// frame theme that follows the user's application setting.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <win32sim/win32sim.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "sequence_compare.h"
#include "shell_test_fixture.h"
#include "test_window.h"
#include "win32_window.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The registry key and value the shell reads for the user's application theme; the tests set or
// remove them to choose each case.
constexpr wchar_t kThemeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t kThemeValue[] = L"AppsUseLightTheme";
// Equals 0x14, the attribute that the logged DwmSetWindowAttribute calls set; the tests read its
// stored value back per window.
constexpr DWORD kDarkModeAttribute = 20;

// A plain window procedure whose own default processing stays out of the
// log: only the shell's calls and the messages to its window are of interest.
LRESULT CALLBACK QuietWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // The guard lasts until the return, so nothing that DefWindowProcW does for the holder or child
  // lands in the log.
  win32sim::ScopedUnrecorded unrecorded;
  return DefWindowProcW(window, message, wparam, lparam);
}

// An open base window and, beside it, a child window parked in a hidden
// holder, ready to be embedded.
class MessageTest : public ShellTest {
 protected:
  // The base reset comes first, so the shell's window is the first one created and the log names
  // it hwnd1; the holder and child come later and are renamed.
  void SetUp() override {
    ShellTest::SetUp();
    window_ = std::make_unique<TestWindow>();
    // A fatal failure here skips the test body, which would otherwise run with no window.
    ASSERT_TRUE(window_->OpenAt());
    hwnd_ = win32sim::WindowNamed("hwnd1");
    WNDCLASSW plain{};
    plain.lpfnWndProc = QuietWindowProc;
    plain.lpszClassName = L"PLAIN";
    RegisterClassW(&plain);
    // No WS_VISIBLE on the holder, so the visible child inside it is still hidden until it is
    // embedded.
    holder_ = CreateWindowExW(0, L"PLAIN", L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                              nullptr, nullptr);
    child_ = CreateWindowExW(0, L"PLAIN", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, holder_,
                             nullptr, nullptr, nullptr);
    win32sim::NamePointer(holder_, "holder");
    win32sim::NamePointer(child_, "child");
    // Creating the windows filled the log; each test starts from an empty one.
    win32sim::ClearCallLog();
  }

  // The window object is destroyed before the base check runs; left alive, it would make the live
  // object count 1 and fail every test.
  void TearDown() override {
    window_.reset();
    ShellTest::TearDown();
  }

  // The embedding's own calls are cleared, so a test sees only what its message causes.
  void Embed() {
    window_->EmbedChild(child_);
    win32sim::ClearCallLog();
  }

  // The shell's own calls: everything but the deliveries and the window
  // procedure's lookup of its object.
  static std::vector<std::string> ShellCalls() {
    std::vector<std::string> calls;
    for (const std::string& entry : win32sim::CallLog()) {
      // Entries containing " <- " are deliveries; rfind at position 0 is a prefix test that drops
      // the window procedure's object lookups.
      if (entry.find(" <- ") == std::string::npos &&
          entry.rfind("GetWindowLongPtrW(", 0) != 0) {
        calls.push_back(entry);
      }
    }
    return calls;
  }

  std::unique_ptr<TestWindow> window_;
  HWND hwnd_ = nullptr;
  HWND holder_ = nullptr;
  HWND child_ = nullptr;
};

// What each handled message does, before and after a child is embedded. No
// row ends in default processing.
struct HandledCase {
  // Used as the gtest case name through the generator below.
  const char* name;
  UINT message;
  WPARAM wparam;
  // When true, the child is embedded before the message is sent.
  bool with_child;
  // Expected ShellCalls in order, beginning with the SendMessageW entry that the test itself
  // makes.
  std::vector<std::string> calls;
};

class HandledMessage : public MessageTest, public ::testing::WithParamInterface<HandledCase> {};

TEST_P(HandledMessage, MakesExactlyItsCallsAndReturnsZero) {
  const HandledCase& c = GetParam();
  if (c.with_child) Embed();
  // Every row expects 0, since each message here is handled without default processing.
  EXPECT_EQ(SendMessageW(hwnd_, c.message, c.wparam, 0), 0);
  EXPECT_SEQUENCE(c.calls, ShellCalls());
}

// The window opens at 1280 by 720 and its simulated client area is 1264 by 681; the child is moved
// to fill it from 0, 0. The deactivate row shows that focusing ignores whether the wparam is
// WA_ACTIVE or WA_INACTIVE.
INSTANTIATE_TEST_SUITE_P(
    , HandledMessage,
    ::testing::Values(
        HandledCase{"SizeWithoutChildOnlyReadsTheClientArea", WM_SIZE, SIZE_RESTORED, false,
                    {"SendMessageW(hwnd1, WM_SIZE, 0, 0x00000000)", "GetClientRect(hwnd1, ptr)"}},
        HandledCase{"SizeFitsTheChildToTheClientArea", WM_SIZE, SIZE_RESTORED, true,
                    {"SendMessageW(hwnd1, WM_SIZE, 0, 0x00000000)", "GetClientRect(hwnd1, ptr)",
                     "MoveWindow(child, 0, 0, 1264, 681, 1)"}},
        HandledCase{"ActivateWithoutChildDoesNothing", WM_ACTIVATE, WA_ACTIVE, false,
                    {"SendMessageW(hwnd1, WM_ACTIVATE, 1, null)"}},
        HandledCase{"ActivateFocusesTheChild", WM_ACTIVATE, WA_ACTIVE, true,
                    {"SendMessageW(hwnd1, WM_ACTIVATE, 1, null)", "SetFocus(child)"}},
        HandledCase{"DeactivateAlsoFocusesTheChild", WM_ACTIVATE, WA_INACTIVE, true,
                    {"SendMessageW(hwnd1, WM_ACTIVATE, 0, null)", "SetFocus(child)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Here the child's fit comes from the size change that SetWindowPos causes, not from the DPI
// handler itself.
TEST_F(MessageTest, DpiChangeMovesToTheSuggestedRectangleAndTheSizeChangeRefitsTheChild) {
  Embed();
  RECT suggested{100, 50, 1700, 950};
  EXPECT_EQ(SendMessageW(hwnd_, WM_DPICHANGED, MAKEWPARAM(144, 144),
                         reinterpret_cast<LPARAM>(&suggested)),
            0);
  // MAKEWPARAM(144, 144) logs as 0x00900090 because 144 is 0x90. The rectangle 100, 50, 1700, 950
  // becomes position 100, 50 and size 1600 by 900. VirtualQuery checks the rectangle's memory
  // before it is read. The WM_MOVE lparam packs the client origin, 0x6c = 108 and 0x51 = 81. The
  // new client area of 1584 by 861 is again 16 narrower and 39 shorter than the outer size, as
  // with 1280 by 720.
  static const char* const kDpiChange[] = {
      "SendMessageW(hwnd1, WM_DPICHANGED, 0x00900090, ptr)",
      "VirtualQuery(ptr, ptr, 48)",
      "SetWindowPos(hwnd1, null, 100, 50, 1600, 900, 0x14)",
      "DefWindowProcW(hwnd1, WM_WINDOWPOSCHANGING, 0, ptr)",
      "DefWindowProcW(hwnd1, WM_GETMINMAXINFO, 0, ptr)",
      "DefWindowProcW(hwnd1, WM_NCCALCSIZE, 1, ptr)",
      "DefWindowProcW(hwnd1, WM_WINDOWPOSCHANGED, 0, ptr)",
      "DefWindowProcW(hwnd1, WM_MOVE, 0, 0x0051006c)",
      "GetClientRect(hwnd1, ptr)",
      "MoveWindow(child, 0, 0, 1584, 861, 1)",
  };
  EXPECT_SEQUENCE(kDpiChange, ShellCalls());
  // The outer rectangle ends up exactly the suggested one, with no change for the frame.
  const RECT outer = win32sim::Window(hwnd_)->window_rect;
  EXPECT_EQ(outer.left, 100);
  EXPECT_EQ(outer.top, 50);
  EXPECT_EQ(outer.right, 1700);
  EXPECT_EQ(outer.bottom, 950);
}

// Memory laid out for a suggested rectangle: two reserved pages, the first
// committed read-write. The second is either left reserved (unreadable) or
// committed with execution allowed as well, which makes it a region of its
// own that can be read (and written, for the test to fill it).
class TwoPages {
 public:
  static constexpr std::size_t kPage = 4096;
  explicit TwoPages(bool second_readable) {
    // Reserves both pages in one allocation so they are adjacent; only the calls below commit
    // them.
    base_ = static_cast<BYTE*>(VirtualAlloc(nullptr, 2 * kPage, MEM_RESERVE, PAGE_READWRITE));
    VirtualAlloc(base_, kPage, MEM_COMMIT, PAGE_READWRITE);
    if (second_readable) {
      // A protection that differs from the first page splits the pages into two regions of their
      // own.
      VirtualAlloc(base_ + kPage, kPage, MEM_COMMIT, PAGE_EXECUTE_READWRITE);
    }
  }
  // A size of 0 with MEM_RELEASE frees the whole reservation, both pages at once.
  ~TwoPages() { VirtualFree(base_, 0, MEM_RELEASE); }
  // Copies are deleted; a copy would release the same reservation twice.
  TwoPages(const TwoPages&) = delete;
  TwoPages& operator=(const TwoPages&) = delete;

  // A rectangle whose left and top end the first page and whose right and
  // bottom begin the second.
  LPARAM AcrossTheBoundary() const { return reinterpret_cast<LPARAM>(base_ + kPage - 8); }

 private:
  // Start of the two-page reservation.
  BYTE* base_ = nullptr;
};

// Returns the address of an allocation that has already been freed, so nothing is mapped there
// unless a later allocation reuses it.
LPARAM ReleasedPage() {
  void* page = VirtualAlloc(nullptr, TwoPages::kPage, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  VirtualFree(page, 0, MEM_RELEASE);
  return reinterpret_cast<LPARAM>(page);
}

// A WM_DPICHANGED that another program posted may point anywhere: what cannot
// be read is no suggestion, and the message is answered as handled with the
// window left where it is.
TEST_F(MessageTest, DpiChangeWithoutAReadableRectangleIsIgnored) {
  Embed();
  // Only the first page is committed, so a rectangle across the boundary has its right and bottom
  // in reserved memory.
  TwoPages half_readable(false);
  // PAGE_GUARD makes the committed page unreadable to a plain read.
  void* guard = VirtualAlloc(nullptr, TwoPages::kPage, MEM_COMMIT | MEM_RESERVE,
                             PAGE_READWRITE | PAGE_GUARD);
  // A name for SCOPED_TRACE and the lparam under test.
  struct Unreadable {
    const char* name;
    LPARAM lparam;
  };
  // The released allocation first: a later allocation may take its address.
  const Unreadable kUnreadable[] = {
      {"a released allocation", ReleasedPage()},
      {"null", 0},
      {"0x10, in the page that is never mapped", 0x10},
      {"a rectangle running into a reserved page", half_readable.AcrossTheBoundary()},
      {"a guard page", reinterpret_cast<LPARAM>(guard)},
      {"the top of the address space", static_cast<LPARAM>(~std::uintptr_t{0} - 7)},
  };
  // Every case is compared with this one rectangle, so a single move in any case shows up.
  const RECT before = win32sim::Window(hwnd_)->window_rect;
  for (const Unreadable& u : kUnreadable) {
    SCOPED_TRACE(u.name);
    // Cleared per case so each case is judged by its own calls only.
    win32sim::ClearCallLog();
    EXPECT_EQ(SendMessageW(hwnd_, WM_DPICHANGED, MAKEWPARAM(144, 144), u.lparam), 0);
    // No move, no child fit and no default processing: the message is answered 0 as handled.
    EXPECT_THAT(win32sim::CallsNamed({"SetWindowPos", "MoveWindow", "DefWindowProcW"}), IsEmpty());
    // Fatal, since reading the rectangle of a destroyed window would mean nothing.
    ASSERT_TRUE(IsWindow(hwnd_));
    const RECT now = win32sim::Window(hwnd_)->window_rect;
    EXPECT_EQ(now.left, before.left);
    EXPECT_EQ(now.top, before.top);
    EXPECT_EQ(now.right, before.right);
    EXPECT_EQ(now.bottom, before.bottom);
  }
  // Released last, after every case has run.
  VirtualFree(guard, 0, MEM_RELEASE);
}

// A rectangle may lie across two regions of readable memory; it is read and
// applied like any other.
TEST_F(MessageTest, DpiChangeReadsARectangleAcrossTwoReadableRegions) {
  // The second page is readable here, so the rectangle's 16 bytes split 8 and 8 across the two
  // regions.
  TwoPages readable(true);
  const LPARAM lparam = readable.AcrossTheBoundary();
  *reinterpret_cast<RECT*>(lparam) = RECT{100, 50, 1700, 950};

  // The same 1600 by 900 at 100, 50 as with a rectangle on the stack.
  EXPECT_EQ(SendMessageW(hwnd_, WM_DPICHANGED, MAKEWPARAM(144, 144), lparam), 0);
  EXPECT_THAT(win32sim::CallsNamed({"SetWindowPos"}),
              ElementsAre("SetWindowPos(hwnd1, null, 100, 50, 1600, 900, 0x14)"));
}

// BaseHandle passes the holder as the message's window, while the object's stored window stays
// hwnd1.
TEST_F(MessageTest, MessagesWithTheirOwnWindowUseItAndDefaultProcessingUsesTheStoredOne) {
  HWND other = holder_;
  // A readable dark setting makes the colorization message reach DwmSetWindowAttribute, so the
  // logged target can be checked.
  win32sim::SetRegistryDword(kThemeKey, kThemeValue, 0);
  RECT suggested{0, 0, 300, 200};
  EXPECT_EQ(window_->BaseHandle(other, WM_DPICHANGED, 0, reinterpret_cast<LPARAM>(&suggested)), 0);
  EXPECT_EQ(window_->BaseHandle(other, WM_DWMCOLORIZATIONCOLORCHANGED), 0);
  // An unhandled message; its default processing is logged with hwnd1, not the holder.
  window_->BaseHandle(other, WM_USER + 1, 5, 6);
  EXPECT_THAT(win32sim::CallsNamed({"SetWindowPos", "RegGetValueW", "DwmSetWindowAttribute",
                                    "DefWindowProcW"}),
              ElementsAre("SetWindowPos(holder, null, 0, 0, 300, 200, 0x14)",
                          ::testing::StartsWith("RegGetValueW(HKEY_CURRENT_USER, "),
                          "DwmSetWindowAttribute(holder, 0x14, ptr, 4)",
                          "DefWindowProcW(hwnd1, WM_USER+1, 5, 6)"));
}

// A message the shell does not handle, sent with wparam 7 and lparam 8.
struct UnhandledCase {
  const char* name;
  UINT message;
};

class UnhandledMessage : public MessageTest, public ::testing::WithParamInterface<UnhandledCase> {};

// The child is embedded first, so a stray fit or focus would show up as MoveWindow, GetClientRect
// or SetFocus.
TEST_P(UnhandledMessage, GoesToDefaultProcessingWithTheStoredWindow) {
  Embed();
  SendMessageW(hwnd_, GetParam().message, 7, 8);
  const std::string expected = "DefWindowProcW(hwnd1, " +
                               win32sim::FormatMessageName(GetParam().message) + ", " +
                               win32sim::FormatMessageArguments(GetParam().message, 7, 8) + ")";
  // Those names are included so that ElementsAre with one element also proves none of them was
  // called.
  EXPECT_THAT(win32sim::CallsNamed({"DefWindowProcW", "SetFocus", "MoveWindow", "GetClientRect"}),
              ElementsAre(expected));
}

INSTANTIATE_TEST_SUITE_P(, UnhandledMessage,
                         ::testing::Values(UnhandledCase{"FontChange", WM_FONTCHANGE},
                                           UnhandledCase{"Move", WM_MOVE},
                                           UnhandledCase{"User", WM_USER}),
                         [](const auto& info) { return std::string(info.param.name); });

// The window was opened with the title "quorvell", so default processing answers 8.
TEST_F(MessageTest, DefaultProcessingResultIsReturned) {
  // The one message of this set whose default result is not 0.
  const LRESULT length = SendMessageW(hwnd_, WM_GETTEXTLENGTH, 0, 0);
  EXPECT_EQ(length, 8) << "the length of \"quorvell\"";
  // results.back() holds what the base handler returned for this last message, showing the value
  // passes through unchanged.
  EXPECT_EQ(window_->results.back(), 8);
}

// The closing path destroys the window through default processing; the log shows default
// processing of WM_NCDESTROY with a null window, so the stored handle is cleared by then.
TEST_F(MessageTest, CloseIsDefaultProcessingWhichDestroysTheWindow) {
  SendMessageW(hwnd_, WM_CLOSE, 0, 0);
  EXPECT_FALSE(win32sim::Window(hwnd_)->alive);
  EXPECT_THAT(win32sim::CallsNamed({"DefWindowProcW", "OnDestroying", "DestroyWindow"}),
              ElementsAre("DefWindowProcW(hwnd1, WM_CLOSE, 0, 0)", "OnDestroying",
                          "DefWindowProcW(null, WM_NCDESTROY, 0, 0)"));
}

struct DestroyCase {
  const char* name;
  bool quit_when_closed;
};

class DestroyMessage : public MessageTest, public ::testing::WithParamInterface<DestroyCase> {};

// The expected order puts the hook after WM_DESTROY and, when asked, PostQuitMessage before
// WM_NCDESTROY.
TEST_P(DestroyMessage, ClearsTheWindowRunsTheHookOnceAndPostsQuitOnlyWhenAsked) {
  window_->SetQuitWhenClosed(GetParam().quit_when_closed);
  DestroyWindow(hwnd_);
  std::vector<std::string> expected = {"DestroyWindow(hwnd1)", "hwnd1 <- WM_DESTROY(0, 0)",
                                       "OnDestroying"};
  if (GetParam().quit_when_closed) expected.push_back("PostQuitMessage(0)");
  expected.push_back("hwnd1 <- WM_NCDESTROY(0, 0)");
  expected.push_back("DefWindowProcW(null, WM_NCDESTROY, 0, 0)");
  // UnregisterClassW is in the filter but absent from the expected list, so destroying the window
  // alone never unregisters the class.
  EXPECT_SEQUENCE(expected, win32sim::CallsNamed({"DestroyWindow", "hwnd1 <- WM_DESTROY", "OnDestroying",
                                                  "PostQuitMessage", "hwnd1 <- WM_NCDESTROY",
                                                  "DefWindowProcW", "UnregisterClassW"}));
  EXPECT_EQ(win32sim::QuitPending(), GetParam().quit_when_closed);
  // The simulator keeps a record of the destroyed window, so its state can still be read.
  EXPECT_TRUE(win32sim::Window(hwnd_).has_value());
  // Class registration follows the live objects, not the live windows.
  EXPECT_TRUE(Win32Window::window_class_state()->registered) << "the object still counts";
  EXPECT_THAT(win32sim::RegisteredClasses(),
              ::testing::Contains(std::wstring(L"FLUTTER_RUNNER_WIN32_WINDOW")));

  // The object stays, without a window: its Teardown destroys nothing.
  win32sim::ClearCallLog();
  // With the window already gone, Teardown logs only its hook and no Win32 call.
  window_->Teardown();
  EXPECT_THAT(win32sim::CallLog(), ElementsAre("OnDestroying"));
}

INSTANTIATE_TEST_SUITE_P(, DestroyMessage,
                         ::testing::Values(DestroyCase{"QuitWhenClosed", true},
                                           DestroyCase{"StayWhenClosed", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageTest, DestroyHandlerReturnsZero) {
  // Cleared so the first entry is the first message of destruction, not one from opening.
  window_->handled.clear();
  window_->results.clear();
  DestroyWindow(hwnd_);
  ASSERT_FALSE(window_->handled.empty());
  EXPECT_EQ(window_->handled.front(), std::make_pair(hwnd_, static_cast<UINT>(WM_DESTROY)));
  EXPECT_EQ(window_->results.front(), 0);
}

// The window opens hidden, so the first call reports false and the second true; both log
// ShowWindow with SW_SHOWNORMAL, which is 1.
TEST_F(MessageTest, ShowNormalReportsWhetherTheWindowWasVisibleBefore) {
  EXPECT_FALSE(window_->ShowNormal());
  EXPECT_TRUE(win32sim::Window(hwnd_)->visible);
  EXPECT_TRUE(window_->ShowNormal());
  EXPECT_THAT(win32sim::CallsNamed({"ShowWindow"}),
              ElementsAre("ShowWindow(hwnd1, 1)", "ShowWindow(hwnd1, 1)"));
}

TEST_F(MessageTest, EmbedChildAdoptsFitsAndFocusesTheChildOfTheHiddenWindow) {
  window_->EmbedChild(child_);
  const std::vector<std::string> calls =
      win32sim::CallsNamed({"SetParent", "GetClientRect", "MoveWindow", "SetFocus"});
  // At least four, because other matching calls may come between; only the first three and the
  // last are fixed.
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(calls[0], "SetParent(child, hwnd1)");
  EXPECT_EQ(calls[1], "GetClientRect(hwnd1, ptr)");
  EXPECT_EQ(calls[2], "MoveWindow(child, 0, 0, 1264, 681, 1)");
  // Checked with back() rather than [3], so focus must come after everything else in the list.
  EXPECT_EQ(calls.back(), "SetFocus(child)") << "the focus is the last thing it gives";

  EXPECT_EQ(GetParent(child_), hwnd_);
  const RECT client = win32sim::Window(child_)->client_rect;
  EXPECT_EQ(client.right, 1264);
  EXPECT_EQ(client.bottom, 681);
  EXPECT_EQ(GetFocus(), child_);
  // Embedding does not show the window.
  EXPECT_FALSE(win32sim::Window(hwnd_)->visible);
}

// The theme: the value's whole 32 bits decide, 0 being dark; anything but a
// readable REG_DWORD leaves the frame alone.
struct ThemeCase {
  const char* name;
  // Prepares the registry before the window exists.
  std::function<void()> setting;
  // When true, DwmSetWindowAttribute is made to fail.
  bool dwm_fails;
  std::vector<std::string> dwm_calls;
  // The attribute the simulator holds afterwards; nullopt when it was never set.
  std::optional<DWORD> dark_mode;
};

// Based on ShellTest, not MessageTest, because the theme is read during creation and the setting
// must come first.
class Theme : public ShellTest, public ::testing::WithParamInterface<ThemeCase> {};

TEST_P(Theme, IsReadAtCreationAndSetOnTheNewWindow) {
  GetParam().setting();
  if (GetParam().dwm_fails) win32sim::InjectFault(win32sim::Fault::kDwmSetWindowAttribute);
  // A local window, destroyed at the end of the body and so before TearDown counts live objects.
  TestWindow window;
  ASSERT_TRUE(window.OpenAt()) << "a theme failure fails nothing";
  HWND hwnd = win32sim::WindowNamed("hwnd1");
  // The flag 0x10 is RRF_RT_REG_DWORD, so a value of any other type fails the read.
  EXPECT_THAT(win32sim::CallsNamed({"RegGetValueW"}),
              ElementsAre(R"(RegGetValueW(HKEY_CURRENT_USER, "Software\Microsoft\Windows\CurrentVersion\Themes\Personalize", "AppsUseLightTheme", 0x10, null, ptr, ptr))"));
  EXPECT_SEQUENCE(GetParam().dwm_calls, win32sim::CallsNamed({"DwmSetWindowAttribute"}));
  EXPECT_EQ(win32sim::DwmAttribute(hwnd, kDarkModeAttribute), GetParam().dark_mode);
  // Filtering both names and taking the last entry proves the attribute, if set at all, comes
  // before the hook.
  EXPECT_THAT(win32sim::CallsNamed({"DwmSetWindowAttribute", "OnCreated"}).back(), "OnCreated")
      << "the theme comes before the creation hook";
}

// The one expected attribute call on the new window.
const std::vector<std::string> kOneDwmCall = {"DwmSetWindowAttribute(hwnd1, 0x14, ptr, 4)"};

// The stored attribute is the inverse of the setting: 0 gives 1, and 1, 2, 0x10000 or 0xFFFFFFFF
// give 0. The failing-attribute row still expects the call, but nothing is stored.
INSTANTIATE_TEST_SUITE_P(
    , Theme,
    ::testing::Values(
        ThemeCase{"ZeroIsDark", [] { win32sim::SetRegistryDword(kThemeKey, kThemeValue, 0); },
                  false, kOneDwmCall, 1},
        ThemeCase{"OneIsLight", [] { win32sim::SetRegistryDword(kThemeKey, kThemeValue, 1); },
                  false, kOneDwmCall, 0},
        ThemeCase{"TwoIsLight", [] { win32sim::SetRegistryDword(kThemeKey, kThemeValue, 2); },
                  false, kOneDwmCall, 0},
        // Zero in the low 16 bits: only the whole value decides.
        ThemeCase{"HighBitsOnlyIsLight",
                  [] { win32sim::SetRegistryDword(kThemeKey, kThemeValue, 0x10000); }, false,
                  kOneDwmCall, 0},
        ThemeCase{"LargestIsLight",
                  [] { win32sim::SetRegistryDword(kThemeKey, kThemeValue, 0xFFFFFFFF); }, false,
                  kOneDwmCall, 0},
        ThemeCase{"AbsentLeavesTheFrame", [] {}, false, {}, std::nullopt},
        ThemeCase{"StringZeroLeavesTheFrame",
                  [] { win32sim::SetRegistryString(kThemeKey, kThemeValue, L"0"); }, false, {},
                  std::nullopt},
        ThemeCase{"AttributeFailureIsIgnored",
                  [] { win32sim::SetRegistryDword(kThemeKey, kThemeValue, 0); }, true,
                  kOneDwmCall, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The window's creation read was cleared in SetUp, so the counts below come from these messages
// alone.
TEST_F(MessageTest, ColorizationChangeReadsTheSettingAgainEveryTime) {
  win32sim::SetRegistryDword(kThemeKey, kThemeValue, 0);
  SendMessageW(hwnd_, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
  EXPECT_EQ(win32sim::DwmAttribute(hwnd_, kDarkModeAttribute), std::optional<DWORD>(1));

  // The user switches to light: nothing changes until the next message.
  win32sim::SetRegistryDword(kThemeKey, kThemeValue, 1);
  EXPECT_EQ(win32sim::DwmAttribute(hwnd_, kDarkModeAttribute), std::optional<DWORD>(1));
  SendMessageW(hwnd_, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
  EXPECT_EQ(win32sim::DwmAttribute(hwnd_, kDarkModeAttribute), std::optional<DWORD>(0));

  // An unchanged setting is read and set again.
  SendMessageW(hwnd_, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
  // Three messages, three reads and three sets, the third with the same value as the second.
  EXPECT_EQ(win32sim::CallsNamed({"RegGetValueW"}).size(), 3u);
  EXPECT_EQ(win32sim::CallsNamed({"DwmSetWindowAttribute"}).size(), 3u);

  // Back to dark, then unreadable: the frame stays dark.
  win32sim::SetRegistryDword(kThemeKey, kThemeValue, 0);
  SendMessageW(hwnd_, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
  win32sim::RemoveRegistryValue(kThemeKey, kThemeValue);
  SendMessageW(hwnd_, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
  // Five reads but four sets: the fifth read finds no value, so no attribute is set and the 1
  // stays.
  EXPECT_EQ(win32sim::CallsNamed({"RegGetValueW"}).size(), 5u);
  EXPECT_EQ(win32sim::CallsNamed({"DwmSetWindowAttribute"}).size(), 4u);
  EXPECT_EQ(win32sim::DwmAttribute(hwnd_, kDarkModeAttribute), std::optional<DWORD>(1));
}

}  // namespace
