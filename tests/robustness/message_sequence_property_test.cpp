// Random sequences of what can happen to host windows on the simulated Win32:
// opening and reopening them, every message the handlers know and some they
// do not, sent or posted, font, DPI, size and theme changes with random
// values, minimising, maximising and restoring, the engine's hook taking
// random messages, frames, closing, outside destruction, and destroying the
// window object at any point. Beside the real
// objects runs a model of what the shell must have done; after every step the
// two are compared:
//  - window_ names the window the model expects (or is null), and that window
//    is alive and bound to its object;
//  - the child fills the client area after every size change that reached
//    the base handler, and stays as it was while the hook takes WM_SIZE;
//  - the class is registered exactly while the model says so;
//  - every view controller ends before its window's last message, and a
//    message that comes while it ends no longer reaches it;
//  - one quit message per destroyed window whose object had the flag set;
//  - the window is visible exactly after its first frame;
//  - no library reference, registry key, split array, engine or view
//    controller outlives its use (and the sanitized build checks memory).
//
// The seed is fixed; QUORVELL_PROPERTY_SEED overrides it and
// QUORVELL_PROPERTY_SEQUENCES the number of sequences. A failure prints the
// seed of its own sequence and the steps that led to it: rerun with that seed
// and QUORVELL_PROPERTY_SEQUENCES=1.
#include <gtest/gtest.h>
#include <win32sim/win32sim.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine_project.h"
#include "fake_engine.h"
#include "fake_plugins.h"
#include "flutter_window.h"
#include "win32_window.h"

namespace {

constexpr std::uint64_t kDefaultSeed = 0x51a7e5eed;
constexpr std::uint64_t kDefaultSequences = 300;
constexpr int kStepsPerSequence = 60;
constexpr int kSlotCount = 2;
constexpr std::size_t kMonitorCount = 2;
// Sent to a window while its view controller is being destroyed; outside
// every range the steps draw their messages from.
constexpr UINT kProbeMessage = WM_APP + 0x3FFF;
// Far more than one step can queue; more would mean the queue never drains.
constexpr int kMostDispatchesPerPump = 1000;

constexpr wchar_t kWindowClass[] = L"FLUTTER_RUNNER_WIN32_WINDOW";
constexpr wchar_t kThemeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t kThemeValue[] = L"AppsUseLightTheme";
constexpr DWORD kImmersiveDarkMode = 20;
constexpr char kRefusedMessage[] = "Failed to create view controller.\n";

std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') {
    return fallback;
  }
  return std::strtoull(text, nullptr, 0);
}

// mt19937_64's output is fixed by the standard, so a seed replays the same
// sequence with any library; the distributions' would not be.
class Random {
 public:
  explicit Random(std::uint64_t seed) : engine_(seed) {}

  std::uint64_t Below(std::uint64_t bound) { return engine_() % bound; }
  int Between(int low, int high) {
    return low + static_cast<int>(Below(static_cast<std::uint64_t>(high - low) + 1));
  }
  bool Percent(int percent) { return Below(100) < static_cast<std::uint64_t>(percent); }
  template <typename T, std::size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[Below(N)];
  }
  std::uint64_t Bits() { return engine_(); }

 private:
  std::mt19937_64 engine_;
};

// Messages with a row of their own in the handlers.
const UINT kKnownMessages[] = {
    WM_SIZE,     WM_ACTIVATE, WM_DPICHANGED, WM_DWMCOLORIZATIONCOLORCHANGED,
    WM_FONTCHANGE, WM_CLOSE,
};

// Messages that go to default processing and carry no pointer.
UINT UnknownMessage(Random& random) {
  switch (random.Below(6)) {
    case 0:
      return WM_NULL;
    case 1:
      return WM_KEYUP;
    case 2:
      return WM_CHAR;
    case 3:
      return WM_USER + random.Between(0, 0x3FF);
    case 4:
      return WM_APP + random.Between(0, 0x3FF);
    default:
      return 0xC000 + random.Between(0, 0x3FFF);  // registered messages
  }
}

// What the hook may take. WM_DESTROY and WM_NCDESTROY are left out: a hook
// that takes WM_DESTROY keeps the base handler from ever learning that its
// window is gone, which the shell does not guard against.
UINT HookableMessage(Random& random) {
  if (random.Percent(70)) {
    return random.Pick(kKnownMessages);
  }
  return UnknownMessage(random);
}

// The registry value's possible forms, and what a read of it gives.
struct ThemeSetting {
  const char* name;
  DWORD type;
  std::vector<BYTE> data;
  bool remove;
};

std::vector<BYTE> DwordBytes(DWORD value) {
  return {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8),
          static_cast<BYTE>(value >> 16), static_cast<BYTE>(value >> 24)};
}

// One window object and what the model says about it.
struct Slot {
  std::unique_ptr<FlutterWindow> object;
  HWND window = nullptr;  // what window_ must hold
  HWND child = nullptr;   // what child_ must hold: nothing ever clears it
  bool quit_when_closed = false;
  bool running = false;  // its view controller has the embedding's controller
  std::string controller;
  bool frame_pending = false;
  bool shown = false;
  RECT fitted_client{};  // the client area at the child's last fit
  std::optional<DWORD> dark_mode;
};

// A view controller and the window it was made for. The ending flags come
// from the call log, in its order; model_ended from the model.
struct Pairing {
  std::string controller;
  std::string window;
  bool controller_ended = false;
  bool window_gone = false;
  bool model_ended = false;
};

// What the shell writes to standard error goes through std::cerr; taking the
// stream's buffer, not the descriptor, keeps a sanitizer's report visible.
class CerrCapture {
 public:
  CerrCapture() : previous_(std::cerr.rdbuf(captured_.rdbuf())) {}
  ~CerrCapture() { std::cerr.rdbuf(previous_); }
  std::string Text() const { return captured_.str(); }

 private:
  std::ostringstream captured_;
  std::streambuf* previous_;
};

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

std::string Name(HWND window) { return win32sim::FormatHandle(window); }

std::string Describe(UINT message) { return win32sim::FormatMessageName(message); }

RECT ClientOf(HWND window) {
  RECT client{};
  if (std::optional<win32sim::WindowInfo> info = win32sim::Window(window)) {
    client = info->client_rect;
  }
  return client;
}

bool Alive(HWND window) {
  std::optional<win32sim::WindowInfo> info = win32sim::Window(window);
  return info && info->alive;
}

bool SameSize(const RECT& a, const RECT& b) {
  return a.right - a.left == b.right - b.left && a.bottom - a.top == b.bottom - b.top;
}

std::string Format(const std::optional<DWORD>& value) {
  return value ? std::to_string(*value) : "unset";
}

std::string Format(const RECT& rect) {
  std::ostringstream out;
  out << "{" << rect.left << ", " << rect.top << ", " << rect.right << ", "
      << rect.bottom << "}";
  return out.str();
}

class Sequence {
 public:
  explicit Sequence(std::uint64_t seed) : seed_(seed), random_(seed) {}

  // Runs the whole sequence; false at the first broken invariant, which has
  // been reported with the steps that led to it.
  bool Run() {
    win32sim::Reset();
    fake_engine::Reset();
    fake_plugins::Reset();
    fake_engine::OnViewControllerDestroy([this] { ProbeWhileControllerEnds(); });
    SetRandomMonitors();
    SetRandomTheme();
    std::optional<CerrCapture> capture(std::in_place);

    for (int step = 0; step < kStepsPerSequence && !Failed(); ++step) {
      RunStep(RandomStep());
    }
    // The end of every sequence: all objects go, in a random order.
    while (!Failed() && LiveObjects() > 0) {
      int index = static_cast<int>(random_.Below(kSlotCount));
      if (slots_[index].object) {
        RunStep([this, index] { DestroyObject(index); });
      }
    }
    if (!Failed()) {
      RunStep([this] { Pump(); });
    }
    const std::string standard_error = capture->Text();
    capture.reset();
    if (!Failed()) {
      CheckEnd(standard_error);
    }
    if (Failed()) {
      ADD_FAILURE() << "sequence seed " << seed_
                    << " (rerun: QUORVELL_PROPERTY_SEED=" << seed_
                    << " QUORVELL_PROPERTY_SEQUENCES=1)\nsteps:\n"
                    << trace_.str() << "standard error:\n" << standard_error;
      for (Slot& slot : slots_) {
        slot.object.reset();
      }
      return false;
    }
    return true;
  }

 private:
  using Step = std::function<void()>;

  bool Failed() const { return !failure_.empty(); }

  void Fail(const std::string& what) {
    if (failure_.empty()) {
      failure_ = what;
      trace_ << "  !! " << what << "\n";
    }
  }

  void Expect(bool condition, const std::string& what) {
    if (!condition) {
      Fail(what);
    }
  }

  int LiveObjects() const {
    int count = 0;
    for (const Slot& slot : slots_) {
      count += slot.object ? 1 : 0;
    }
    return count;
  }

  bool Hooked(UINT message) const { return hooked_.count(message) != 0; }

  // A slot's messages reach the hook only while it has the embedding's
  // controller.
  bool HookTakes(const Slot& slot, UINT message) const {
    return slot.running && Hooked(message);
  }

  void RunStep(const Step& step) {
    mark_ = win32sim::CallLog().size();
    step();
    if (!Failed()) {
      CheckInvariants();
    }
  }

  Step RandomStep() {
    const int index = static_cast<int>(random_.Below(kSlotCount));
    if (!slots_[index].object) {
      return [this, index] { Construct(index); };
    }
    const std::uint64_t roll = random_.Below(100);
    if (roll < 12) return [this, index] { Open(index); };
    if (roll < 17) return [this, index] { SetQuit(index); };
    if (roll < 42) return [this, index] { SendKnown(index); };
    if (roll < 50) return [this, index] { SendUnknown(index); };
    if (roll < 57) return [this, index] { Post(index); };
    if (roll < 62) return [this] { Pump(); };
    if (roll < 65) return [this, index] { DestroyFromOutside(index); };
    if (roll < 74) return [this] { PresentFrame(); };
    if (roll < 78) return [this, index] { Resize(index); };
    if (roll < 81) return [this, index] { ChangeShowState(index); };
    if (roll < 88) return [this, index] { ChangeTheme(index); };
    if (roll < 91) return [this] { HookMessage(); };
    if (roll < 95) return [this] { SetEngineKnobs(); };
    return [this, index] { DestroyObject(index); };
  }

  // --- Steps ---------------------------------------------------------------

  void Construct(int index) {
    trace_ << "construct object " << index << "\n";
    slots_[index].object = std::make_unique<FlutterWindow>(EngineProject(L"data"));
  }

  void Open(int index) {
    Slot& slot = slots_[index];
    const LogicalPoint origin{random_.Between(-300, 4600), random_.Between(-300, 1600)};
    const LogicalSize size{random_.Between(0, 2600), random_.Between(0, 1600)};
    const bool creation_fails = random_.Percent(5);
    trace_ << "open object " << index << " at (" << origin.x << ", " << origin.y
           << ") size " << size.width << " by " << size.height
           << (creation_fails ? ", window creation failing" : "") << "\n";
    if (creation_fails) {
      win32sim::InjectFault(win32sim::Fault::kCreateWindow, 1);
    }

    const bool opened = slot.object->Open(L"quorvell", origin, size);

    // Open's teardown: the controller first, then the window.
    EndController(slot);
    if (slot.window) {
      WindowDestroyed(slot);
    }
    class_registered_ = true;

    const std::vector<std::string> entries = win32sim::CallLogSince(mark_);
    CheckScaledCreation(entries, origin, size);
    if (creation_fails) {
      Expect(!opened, "Open succeeded without a window");
      return;
    }
    HWND created = nullptr;
    for (const std::string& entry : entries) {
      const std::size_t arrow = entry.find(" <- WM_NCCREATE");
      if (arrow != std::string::npos) {
        created = win32sim::WindowNamed(entry.substr(0, arrow));
      }
    }
    Expect(created != nullptr, "Open created no window");
    destruction_begun_[Name(created)] = false;
    slot.window = created;
    slot.shown = false;
    slot.dark_mode = ApplyTheme(std::nullopt);

    if (fail_engine_ || fail_view_) {
      Expect(!opened, "Open succeeded without a view");
      ++refusals_;
      return;
    }
    Expect(opened, "Open failed with engine and view");
    for (const std::string& entry : entries) {
      if (StartsWith(entry, "FlutterDesktopViewControllerGetView(")) {
        slot.controller = entry.substr(36, entry.size() - 37);
      }
    }
    slot.running = true;
    slot.frame_pending = true;
    slot.child = fake_engine::ViewWindow();
    slot.fitted_client = ClientOf(created);
    pairings_.push_back({slot.controller, Name(created)});
  }

  void SetQuit(int index) {
    const bool quit = random_.Percent(60);
    trace_ << "object " << index << " quits when closed: " << quit << "\n";
    slots_[index].object->SetQuitWhenClosed(quit);
    slots_[index].quit_when_closed = quit;
  }

  void SendKnown(int index) {
    Slot& slot = slots_[index];
    if (!slot.window) {
      return;
    }
    Deliver(index, random_.Pick(kKnownMessages));
  }

  void SendUnknown(int index) {
    if (!slots_[index].window) {
      return;
    }
    Deliver(index, UnknownMessage(random_));
  }

  void Post(int index) {
    Slot& slot = slots_[index];
    if (!slot.window) {
      return;
    }
    const UINT message = random_.Percent(50) ? random_.Pick(kKnownMessages)
                                             : UnknownMessage(random_);
    if (message == WM_DPICHANGED) {
      return;  // its RECT would have to outlive the step
    }
    const WPARAM wparam = random_.Below(4);
    trace_ << "post " << Describe(message) << " to object " << index << "\n";
    PostMessageW(slot.window, message, wparam, 0);
  }

  // Dispatches what is queued, each message as its window's model expects;
  // messages for windows that are gone reach nobody.
  void Pump() {
    trace_ << "pump the queue\n";
    MSG message{};
    int dispatches = 0;
    while (!Failed() && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (++dispatches > kMostDispatchesPerPump) {
        Fail("the queue does not drain");
        return;
      }
      if (message.message == WM_QUIT) {
        continue;
      }
      int target = -1;
      for (int index = 0; index < kSlotCount; ++index) {
        if (slots_[index].window && slots_[index].window == message.hwnd) {
          target = index;
        }
      }
      trace_ << "  dispatch " << Describe(message.message) << " to "
             << Name(message.hwnd) << "\n";
      if (target < 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
        continue;
      }
      const MSG copy = message;
      Expectations expect = Before(target, copy.message, copy.wParam, copy.lParam);
      TranslateMessage(&copy);
      const LRESULT result = DispatchMessageW(&copy);
      After(target, copy.message, expect, result);
    }
  }

  void DestroyFromOutside(int index) {
    Slot& slot = slots_[index];
    if (!slot.window) {
      return;
    }
    trace_ << "DestroyWindow of object " << index << "'s window from outside\n";
    DestroyWindow(slot.window);
    ClosedByWindow(slot);
  }

  void PresentFrame() {
    trace_ << "the engine presents a frame\n";
    bool pending = false;
    for (Slot& slot : slots_) {
      pending = pending || (slot.running && slot.frame_pending);
    }
    const bool presented = fake_engine::PresentFrame();
    Expect(presented == pending, "a frame was presented against the model");
    for (Slot& slot : slots_) {
      if (slot.running && slot.frame_pending) {
        slot.frame_pending = false;
        slot.shown = true;
      }
    }
  }

  // The user drags the frame, or the system moves the window.
  void Resize(int index) {
    Slot& slot = slots_[index];
    if (!slot.window) {
      return;
    }
    const int x = random_.Between(-500, 3000);
    const int y = random_.Between(-500, 1500);
    const int width = random_.Between(0, 3000);
    const int height = random_.Between(0, 2000);
    trace_ << "SetWindowPos of object " << index << "'s window to " << x << ", "
           << y << ", " << width << " by " << height << "\n";
    SetWindowPos(slot.window, nullptr, x, y, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }

  // The user minimises, maximises or restores a window that is on screen.
  void ChangeShowState(int index) {
    Slot& slot = slots_[index];
    if (!slot.window || !slot.shown) {
      return;
    }
    const int commands[] = {SW_MINIMIZE, SW_MAXIMIZE, SW_RESTORE};
    const int command = random_.Pick(commands);
    trace_ << "ShowWindow(" << command << ") of object " << index << "'s window\n";
    ShowWindow(slot.window, command);
  }

  void ChangeTheme(int index) {
    SetRandomTheme();
    // One fault at a time: a second injection would replace the first.
    if (dwm_failures_pending_ == 0 && random_.Percent(30)) {
      trace_ << "  the next DWM attribute call fails\n";
      win32sim::InjectFault(win32sim::Fault::kDwmSetWindowAttribute, 1);
      ++dwm_failures_pending_;
    }
    if (slots_[index].window && random_.Percent(70)) {
      Deliver(index, WM_DWMCOLORIZATIONCOLORCHANGED);
    }
  }

  void HookMessage() {
    const UINT message = HookableMessage(random_);
    const LRESULT result = random_.Percent(50)
                               ? random_.Between(-3, 3)
                               : static_cast<LRESULT>(random_.Bits());
    trace_ << "the hook now takes " << Describe(message) << " with " << result << "\n";
    fake_engine::HandleTopLevelMessage(message, result);
    hooked_[message] = result;
  }

  void SetEngineKnobs() {
    fail_engine_ = random_.Percent(20);
    fail_view_ = random_.Percent(20);
    trace_ << "engine creation fails: " << fail_engine_
           << ", view controller creation fails: " << fail_view_ << "\n";
    fake_engine::FailEngineCreation(fail_engine_);
    fake_engine::FailViewControllerCreation(fail_view_);
  }

  void DestroyObject(int index) {
    Slot& slot = slots_[index];
    trace_ << "destroy object " << index << "\n";
    slot.object.reset();
    // The controller goes first, with the host window; the window goes with
    // the base part, whose WM_DESTROY still posts the quit message.
    EndController(slot);
    if (slot.window) {
      WindowDestroyed(slot);
    }
    if (LiveObjects() == 0) {
      class_registered_ = false;
    }
    slot = Slot();
  }

  // Runs inside the embedding's FlutterDesktopViewControllerDestroy, whose
  // entry is the last in the log. A message to that controller's window must
  // find no controller any more: the shell clears its pointer first.
  void ProbeWhileControllerEnds() {
    const std::string last = win32sim::CallLog().back();
    const std::size_t open = last.find('(');
    const std::string controller = last.substr(open + 1, last.size() - open - 2);
    for (const Pairing& pairing : pairings_) {
      HWND window = win32sim::WindowNamed(pairing.window);
      if (pairing.controller != controller || !Alive(window)) {
        continue;
      }
      const std::size_t before = win32sim::CallLog().size();
      SendMessageW(window, kProbeMessage, 0, 0);
      const std::string offer =
          "FlutterDesktopViewControllerHandleTopLevelWindowProc(" + controller + ", ";
      for (const std::string& entry : win32sim::CallLogSince(before)) {
        Expect(!StartsWith(entry, offer),
               "a message reached " + controller + " while it was being destroyed");
      }
    }
  }

  // --- Messages ------------------------------------------------------------

  struct Expectations {
    bool hooked = false;
    LRESULT hooked_result = 0;
    RECT dpi_rect{};
  };

  void Deliver(int index, UINT message) {
    Slot& slot = slots_[index];
    WPARAM wparam = 0;
    LPARAM lparam = 0;
    std::optional<RECT> suggested;
    switch (message) {
      case WM_SIZE:
        wparam = random_.Below(5);
        lparam = static_cast<LPARAM>(random_.Bits() & 0xFFFFFFFF);
        break;
      case WM_ACTIVATE:
        wparam = random_.Below(3);  // WA_INACTIVE, WA_ACTIVE, WA_CLICKACTIVE
        break;
      case WM_DPICHANGED: {
        const int dpi = random_.Between(72, 300);
        wparam = static_cast<WPARAM>(dpi | (dpi << 16));
        suggested.emplace();
        suggested->left = random_.Between(-1000, 3000);
        suggested->top = random_.Between(-1000, 2000);
        suggested->right = suggested->left + random_.Between(-50, 4000);
        suggested->bottom = suggested->top + random_.Between(-50, 3000);
        lparam = reinterpret_cast<LPARAM>(&*suggested);
        break;
      }
      default:
        wparam = random_.Below(4);
        lparam = static_cast<LPARAM>(random_.Below(1 << 20));
        break;
    }
    trace_ << "send " << Describe(message) << "(" << wparam
           << ", " << (suggested ? Format(*suggested) : std::to_string(lparam))
           << ") to object " << index << "\n";
    Expectations expect = Before(index, message, wparam, lparam);
    const LRESULT result = SendMessageW(slot.window, message, wparam, lparam);
    After(index, message, expect, result);
  }

  Expectations Before(int index, UINT message, WPARAM, LPARAM lparam) {
    Expectations expect;
    const Slot& slot = slots_[index];
    expect.hooked = HookTakes(slot, message);
    if (expect.hooked) {
      expect.hooked_result = hooked_.at(message);
    }
    if (message == WM_DPICHANGED) {
      expect.dpi_rect = *reinterpret_cast<const RECT*>(lparam);
    }
    mark_message_ = win32sim::CallLog().size();
    return expect;
  }

  // What the handlers must have done with one message, from the calls that
  // it caused.
  void After(int index, UINT message, const Expectations& expect, LRESULT result) {
    Slot& slot = slots_[index];
    const std::vector<std::string> calls = win32sim::CallLogSince(mark_message_);
    auto made = [&calls](std::string_view prefix) {
      for (const std::string& call : calls) {
        if (StartsWith(call, prefix)) {
          return true;
        }
      }
      return false;
    };
    const std::string window = Name(slot.window);

    if (expect.hooked) {
      Expect(result == expect.hooked_result,
             Describe(message) + ": the hook's result was not returned");
      Expect(!made("GetClientRect") && !made("MoveWindow") &&
                 !made("SetWindowPos") && !made("RegGetValueW") &&
                 !made("FlutterDesktopEngineReloadSystemFonts") &&
                 !made("PostQuitMessage"),
             Describe(message) + " taken by the hook still reached the base handler");
      return;
    }

    switch (message) {
      case WM_SIZE:
        Expect(result == 0, "WM_SIZE did not return 0");
        Expect(made("GetClientRect(" + window + ", "),
               "WM_SIZE did not read the client area");
        Expect(made("MoveWindow") == (slot.child != nullptr),
               "WM_SIZE moved a child there is none of, or did not move it");
        break;
      case WM_ACTIVATE:
        Expect(result == 0, "WM_ACTIVATE did not return 0");
        Expect(made("SetFocus") == (slot.child != nullptr),
               "WM_ACTIVATE focus against the model");
        break;
      case WM_DPICHANGED: {
        const RECT& r = expect.dpi_rect;
        Expect(result == 0, "WM_DPICHANGED did not return 0");
        Expect(made("SetWindowPos(" + window + ", null, " + std::to_string(r.left) +
                    ", " + std::to_string(r.top) + ", " +
                    std::to_string(r.right - r.left) + ", " +
                    std::to_string(r.bottom - r.top) + ", 0x14)"),
               "WM_DPICHANGED did not move the window to the suggested rectangle");
        break;
      }
      case WM_DWMCOLORIZATIONCOLORCHANGED:
        Expect(result == 0, "WM_DWMCOLORIZATIONCOLORCHANGED did not return 0");
        Expect(made("RegGetValueW"), "the theme was not read again");
        slot.dark_mode = ApplyTheme(slot.dark_mode);
        break;
      case WM_FONTCHANGE:
        Expect(made("FlutterDesktopEngineReloadSystemFonts") == slot.running,
               "font reload against the model");
        break;
      case WM_CLOSE:
        Expect(result == 0, "WM_CLOSE did not return 0");
        ClosedByWindow(slot);
        break;
      default:
        break;
    }
  }

  // --- The model's transitions ----------------------------------------------

  void EndController(Slot& slot) {
    slot.running = false;
    slot.frame_pending = false;
    for (Pairing& pairing : pairings_) {
      if (pairing.controller == slot.controller && !slot.controller.empty()) {
        pairing.model_ended = true;
      }
    }
    slot.controller.clear();
  }

  void WindowDestroyed(Slot& slot) {
    if (slot.quit_when_closed) {
      ++quits_;
    }
    slot.window = nullptr;
    slot.shown = false;
    slot.dark_mode.reset();
  }

  // The window went by WM_DESTROY while the object stays.
  void ClosedByWindow(Slot& slot) {
    EndController(slot);
    WindowDestroyed(slot);
  }

  // The dark-mode attribute after one theme read: unchanged when the value
  // cannot be read or the attribute call fails.
  std::optional<DWORD> ApplyTheme(std::optional<DWORD> current) {
    if (!theme_value_) {
      return current;
    }
    if (dwm_failures_pending_ > 0) {
      --dwm_failures_pending_;
      return current;
    }
    return *theme_value_ == 0 ? TRUE : FALSE;
  }

  void SetRandomTheme() {
    const DWORD special[] = {0, 1, 2, 0xFFFFFFFF};
    std::optional<DWORD> readable;
    const char* form = "";
    switch (random_.Below(7)) {
      case 0:
        win32sim::RemoveRegistryValue(kThemeKey, kThemeValue);
        form = "absent";
        break;
      case 1:
        win32sim::SetRegistryString(kThemeKey, kThemeValue, L"0");
        form = "REG_SZ \"0\"";
        break;
      case 2:
        win32sim::SetRegistryValue(kThemeKey, kThemeValue, REG_QWORD,
                                   {0, 0, 0, 0, 0, 0, 0, 0});
        form = "REG_QWORD 0";
        break;
      case 3:
        // Read as the bytes there are (no failure), so the 1 makes it light
        // whatever the rest of the shell's 32-bit value holds.
        win32sim::SetRegistryValue(kThemeKey, kThemeValue, REG_DWORD, {1, 0});
        readable = 1;
        form = "REG_DWORD of two bytes 01 00";
        break;
      case 4:
        win32sim::SetRegistryValue(kThemeKey, kThemeValue, REG_BINARY, DwordBytes(0));
        form = "REG_BINARY of four bytes";
        break;
      default: {
        const DWORD value = random_.Percent(50)
                                ? random_.Pick(special)
                                : static_cast<DWORD>(random_.Bits());
        win32sim::SetRegistryDword(kThemeKey, kThemeValue, value);
        readable = value;
        form = "REG_DWORD";
        break;
      }
    }
    theme_value_ = readable;
    trace_ << "theme setting: " << form;
    if (readable) {
      trace_ << " " << *readable;
    }
    trace_ << "\n";
  }

  void SetRandomMonitors() {
    const UINT dpis[] = {96, 120, 144, 168, 192};
    auto dpi = [&] {
      return random_.Percent(70) ? random_.Pick(dpis)
                                 : static_cast<UINT>(random_.Between(72, 300));
    };
    const UINT first = dpi();
    const UINT second = dpi();
    win32sim::SetMonitors({{{0, 0, 1920, 1080}, first},
                           {{1920, 0, 1920 + 2560, 1440}, second}});
    trace_ << "monitors at " << first << " and " << second << " DPI\n";
  }

  // --- Checks ----------------------------------------------------------------

  // The window was created at the origin and size scaled by the DPI of the
  // monitor looked up at the unscaled origin, truncated toward zero.
  void CheckScaledCreation(const std::vector<std::string>& entries,
                           const LogicalPoint& origin, const LogicalSize& size) {
    std::optional<UINT> dpi;
    for (const std::string& entry : entries) {
      for (std::size_t index = 0; index < kMonitorCount; ++index) {
        HMONITOR monitor = win32sim::MonitorHandle(index);
        if (entry == "FlutterDesktopGetDpiForMonitor(" +
                         win32sim::FormatHandle(monitor) + ")") {
          dpi = win32sim::MonitorDpi(monitor);
        }
      }
    }
    if (!dpi) {
      Fail("Open did not ask for the monitor's DPI");
      return;
    }
    const double scale = *dpi / 96.0;
    auto scaled = [scale](int32_t value) {
      return std::to_string(static_cast<int32_t>(value * scale));
    };
    const std::string monitor_lookup = "MonitorFromPoint({" + std::to_string(origin.x) +
                                       ", " + std::to_string(origin.y) + "}, 0x2)";
    const std::string creation =
        "CreateWindowExW(0, \"FLUTTER_RUNNER_WIN32_WINDOW\", \"quorvell\", 0xcf0000, " +
        scaled(origin.x) + ", " + scaled(origin.y) + ", " + scaled(size.width) + ", " +
        scaled(size.height) + ", null, null, hinstance, ptr)";
    bool looked_up = false;
    bool created = false;
    for (const std::string& entry : entries) {
      looked_up = looked_up || entry == monitor_lookup;
      created = created || entry == creation;
    }
    Expect(looked_up, "expected " + monitor_lookup);
    Expect(created, "expected " + creation);
  }

  void CheckInvariants() {
    const std::vector<std::string> entries = win32sim::CallLogSince(mark_);
    CheckOrderOfEndings(entries);
    for (const std::string& entry : entries) {
      if (entry == "PostQuitMessage(0)") {
        ++quits_seen_;
      }
    }
    Expect(quits_seen_ == quits_, "quit messages: " + std::to_string(quits_seen_) +
                                      ", the model says " + std::to_string(quits_));

    int running = 0;
    for (int index = 0; index < kSlotCount && !Failed(); ++index) {
      CheckSlot(index);
      running += slots_[index].running ? 1 : 0;
    }

    Expect(Win32Window::live_window_objects() == LiveObjects(),
           "live_window_objects against the model");
    bool registered = false;
    for (const std::wstring& name : win32sim::RegisteredClasses()) {
      registered = registered || name == kWindowClass;
    }
    Expect(registered == class_registered_,
           std::string("the class is ") + (registered ? "" : "not ") + "registered");
    if (const WindowClassState* state = Win32Window::window_class_state()) {
      Expect(state->registered == class_registered_, "registered against the model");
    }
    Expect(fake_engine::LiveViewControllerCount() == static_cast<std::size_t>(running),
           "live view controllers against the model");
    Expect(fake_engine::LiveEngineCount() == static_cast<std::size_t>(running),
           "live engines against the model");
    Expect(win32sim::LoadedLibraryReferences() == 0, "a library reference was kept");
    Expect(win32sim::OpenRegistryKeyCount() == 0, "a registry key was left open");
    Expect(win32sim::LiveLocalAllocCount() == 0, "local memory was left allocated");
    Expect(fake_engine::Misuses().empty(),
           "the embedding saw a misuse: " +
               (fake_engine::Misuses().empty() ? "" : fake_engine::Misuses().back()));
  }

  void CheckSlot(int index) {
    Slot& slot = slots_[index];
    if (!slot.object) {
      return;
    }
    const std::string object = "object " + std::to_string(index);

    // window_, read through the one accessor that passes it to Windows.
    const std::size_t before = win32sim::CallLog().size();
    slot.object->ClientRect();
    const std::vector<std::string> read = win32sim::CallLogSince(before);
    const std::string expected_read = "GetClientRect(" + Name(slot.window) + ", ptr)";
    Expect(read.size() == 1 && read[0] == expected_read,
           object + ": expected " + expected_read + ", got " +
               (read.empty() ? "nothing" : read[0]));
    if (!slot.window) {
      return;
    }
    std::optional<win32sim::WindowInfo> info = win32sim::Window(slot.window);
    Expect(info && info->alive, object + ": its window is gone");
    if (!info || !info->alive) {
      return;
    }
    Expect(info->user_data ==
               reinterpret_cast<LONG_PTR>(static_cast<Win32Window*>(slot.object.get())),
           object + ": its window is not bound to it");
    Expect(info->visible == slot.shown,
           object + (info->visible ? ": visible before its first frame"
                                   : ": hidden after its first frame"));
    const std::optional<DWORD> dark_mode =
        win32sim::DwmAttribute(slot.window, kImmersiveDarkMode);
    Expect(dark_mode == slot.dark_mode,
           object + ": dark-mode attribute " + Format(dark_mode) + ", the model says " +
               Format(slot.dark_mode));

    if (slot.running && Alive(slot.child)) {
      std::optional<win32sim::WindowInfo> child = win32sim::Window(slot.child);
      Expect(child->parent == slot.window, object + ": the view is not its child");
      const RECT client = info->client_rect;
      const RECT expected = Hooked(WM_SIZE) ? slot.fitted_client : client;
      Expect(child->window_rect.left == 0 && child->window_rect.top == 0 &&
                 SameSize(child->window_rect, expected),
             object + ": the view " + Format(child->window_rect) +
                 " does not fill the client area " + Format(client) +
                 (Hooked(WM_SIZE) ? " as last fitted " + Format(expected) : ""));
      if (!Hooked(WM_SIZE)) {
        slot.fitted_client = client;
      }
    }
  }

  // Each view controller ends before its window's WM_NCDESTROY. From its
  // WM_DESTROY on, a window is neither destroyed again nor named to default
  // processing: window_ is null by then, and so is the handle passed on.
  void CheckOrderOfEndings(const std::vector<std::string>& entries) {
    std::string awaiting_null_default;
    for (const std::string& entry : entries) {
      const std::string_view name = win32sim::EntryName(entry);
      const std::size_t arrow = name.find(" <- ");
      if (arrow != std::string_view::npos) {
        const std::string window(name.substr(0, arrow));
        const std::string_view message = name.substr(arrow + 4);
        auto known = destruction_begun_.find(window);
        if (known == destruction_begun_.end()) {
          continue;
        }
        if (message == "WM_DESTROY") {
          known->second = true;
        } else if (message == "WM_NCDESTROY") {
          awaiting_null_default = window;
          for (Pairing& pairing : pairings_) {
            if (pairing.window == window) {
              pairing.window_gone = true;
              Expect(pairing.controller_ended,
                     window + " went before its view controller " + pairing.controller);
            }
          }
        }
        continue;
      }
      // A call: its name and its first argument.
      const std::size_t open = entry.find('(');
      const std::size_t close = entry.find_first_of(",)", open);
      if (open == std::string::npos || close == std::string::npos) {
        continue;
      }
      const std::string first(entry, open + 1, close - open - 1);
      if (name == "DefWindowProcW" && !awaiting_null_default.empty()) {
        Expect(StartsWith(entry, "DefWindowProcW(null, WM_NCDESTROY"),
               awaiting_null_default + "'s WM_NCDESTROY went to " + entry);
        awaiting_null_default.clear();
      }
      if (name == "DestroyWindow" || name == "DefWindowProcW") {
        auto known = destruction_begun_.find(first);
        if (known != destruction_begun_.end() && known->second) {
          Fail(entry + ": " + first +
               " was already being destroyed (window_ must be null by then)");
        }
      } else if (name == "FlutterDesktopViewControllerDestroy") {
        for (Pairing& pairing : pairings_) {
          if (pairing.controller == first) {
            Expect(!pairing.window_gone,
                   first + " ended after its window " + pairing.window);
            pairing.controller_ended = true;
          }
        }
      }
    }
    for (const Pairing& pairing : pairings_) {
      Expect(pairing.controller_ended == pairing.model_ended,
             pairing.controller + (pairing.model_ended ? " should have ended"
                                                       : " should not have ended"));
    }
  }

  void CheckEnd(const std::string& standard_error) {
    Expect(win32sim::LiveWindowCount() == 0, "windows are left at the end");
    Expect(!class_registered_, "the model left the class registered");
    std::string expected_error;
    for (int count = 0; count < refusals_; ++count) {
      expected_error += kRefusedMessage;
    }
    Expect(standard_error == expected_error,
           "standard error holds more than the refused view controllers");
  }

  const std::uint64_t seed_;
  Random random_;
  std::ostringstream trace_;
  std::string failure_;

  Slot slots_[kSlotCount];
  bool class_registered_ = false;
  std::map<UINT, LRESULT> hooked_;
  bool fail_engine_ = false;
  bool fail_view_ = false;
  int refusals_ = 0;
  int quits_ = 0;
  int quits_seen_ = 0;
  int dwm_failures_pending_ = 0;
  std::optional<DWORD> theme_value_;
  std::vector<Pairing> pairings_;
  // The shell's windows by name: whether their WM_DESTROY has come.
  std::map<std::string, bool> destruction_begun_;
  std::size_t mark_ = 0;
  std::size_t mark_message_ = 0;
};

TEST(MessageSequenceProperty, RandomSequencesKeepTheHostWindowsInvariants) {
  const std::uint64_t seed = FromEnvironment("QUORVELL_PROPERTY_SEED", kDefaultSeed);
  const std::uint64_t sequences =
      FromEnvironment("QUORVELL_PROPERTY_SEQUENCES", kDefaultSequences);
  for (std::uint64_t index = 0; index < sequences; ++index) {
    Sequence sequence(seed + index);
    if (!sequence.Run()) {
      break;  // one reported sequence is enough to work from
    }
  }
}

}  // namespace
