// The stand-in engine on its own, under Wine: the end-to-end tests trust its
// trace, so the parts of it that the shell's normal run does not reach (a
// refused view, registrar mix-ups, frames after the first) are checked here.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "flutter_windows.h"
#include "plugin_registration_record.h"
#include "resolve_engine_input.h"

namespace {

// Passing 0 as the unique number lets GetTempFileNameW pick a name not yet in use, with the given
// prefix, so each fixture run gets its own folder in the temporary directory.
std::wstring TemporaryFolder() {
  wchar_t base[MAX_PATH];
  GetTempPathW(MAX_PATH, base);
  wchar_t name[MAX_PATH];
  GetTempFileNameW(base, L"qes", 0,
                   name);  // makes the file; a folder replaces it
  DeleteFileW(name);
  CreateDirectoryW(name, nullptr);
  return name;
}

// ASSERT_NE can be used here only because the function returns void; when the file cannot be
// opened, it returns early and nothing is written.
void WriteFile(const std::wstring& path, const std::string& text) {
  const HANDLE file =
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, file);
  DWORD written = 0;
  ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written,
              nullptr);
  CloseHandle(file);
}

// Gives the narrow paths that the trace lines and std::ifstream need.
std::string Narrow(const std::wstring& text) {
  std::string out;
  for (const wchar_t c : text) out += static_cast<char>(c);  // ASCII paths only
  return out;
}

// A folder with the three engine inputs (each can be left out) and the trace.
class EngineStandIn : public ::testing::Test {
 protected:
  // Each test starts with a new folder. The trace path reaches the engine through
  // QUORVELL_ENGINE_TRACE, and both frame variables are deleted from the environment so that a
  // value left by an earlier test cannot change frame timing.
  void SetUp() override {
    folder_ = TemporaryFolder();
    assets_ = folder_ + L"\\flutter_assets";
    icu_ = folder_ + L"\\icudtl.dat";
    aot_ = folder_ + L"\\app.so";
    trace_ = folder_ + L"\\trace.txt";
    SetEnvironmentVariableW(L"QUORVELL_ENGINE_TRACE", trace_.c_str());
    SetEnvironmentVariableW(L"QUORVELL_ENGINE_FRAME_DELAY_MS", nullptr);
    SetEnvironmentVariableW(L"QUORVELL_ENGINE_FRAME_INTERVAL_MS", nullptr);
  }

  // assets_ is deleted as a file before it is removed as a folder because
  // AssetsFolderMustBeAFolder writes a file at that path; whichever call does not match simply
  // fails. The outer folder can only be removed once everything in it is gone, so it comes last.
  void TearDown() override {
    SetEnvironmentVariableW(L"QUORVELL_ENGINE_TRACE", nullptr);
    for (const std::wstring& file : {icu_, aot_, trace_})
      DeleteFileW(file.c_str());
    DeleteFileW(assets_.c_str());
    RemoveDirectoryW(assets_.c_str());
    RemoveDirectoryW(folder_.c_str());
  }

  // Only inputs whose flag is true are made. The paths are set either way, so CreateEngine always
  // names all three and the engine finds whichever are missing.
  void MakeInputs(bool assets, bool icu, bool aot) {
    if (assets) CreateDirectoryW(assets_.c_str(), nullptr);
    if (icu) WriteFile(icu_, "icu\n");
    if (aot) WriteFile(aot_, "Name\n");
  }

  // An empty argument list goes out as a null pointer with a count of 0. The properties point into
  // the fixture's members and into this call's own copy of arguments.
  FlutterDesktopEngineRef CreateEngine(
      std::vector<const char*> arguments = {}) {
    FlutterDesktopEngineProperties properties = {};
    properties.assets_folder = assets_.c_str();
    properties.icu_data_file = icu_.c_str();
    properties.program_library = aot_.c_str();
    properties.entry_name = "";
    properties.entry_argument_count = static_cast<int>(arguments.size());
    properties.entry_arguments = arguments.empty() ? nullptr : arguments.data();
    return FlutterDesktopEngineCreate(&properties);
  }

  // The first line the engine traces on creation, with the paths in the order assets, icu, aot, as
  // every expected trace shows.
  std::string EngineLine() const {
    return "engine " + Narrow(assets_) + " " + Narrow(icu_) + " " +
           Narrow(aot_);
  }

  // A trace file that does not exist yet reads as no lines, since the stream has already failed
  // before the first getline.
  std::vector<std::string> Trace() const {
    std::vector<std::string> lines;
    std::ifstream file(Narrow(trace_));
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
  }

  // Runs the thread's messages until the trace holds `lines` lines.
  bool PumpUntilTraceHas(size_t lines) {
    // Gives up after five seconds. The trace is read again on every pass, so a line is seen as
    // soon as a dispatched message has written it.
    const ULONGLONG deadline = GetTickCount64() + 5000;
    while (Trace().size() < lines) {
      if (GetTickCount64() > deadline) return false;
      // Waits at most 50 ms for input, then dispatches every queued message. Without this pumping,
      // frames that come from the message loop would never be drawn and the trace would not grow.
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&message);
      }
    }
    return true;
  }

  std::wstring folder_, assets_, icu_, aot_, trace_;
};

// Compares line by line up to the longer list, using "(none)" for the shorter one's lines. Only
// the first difference is reported, so one missing line does not cause a failure for every line
// after it.
void ExpectLines(const std::vector<std::string>& expected,
                 const std::vector<std::string>& actual, const char* file,
                 int line) {
  // The caller's file and line, passed in by EXPECT_TRACE, are added to every failure reported
  // below.
  SCOPED_TRACE(testing::Message() << "called from " << file << ":" << line);
  for (size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
    const std::string want = i < expected.size() ? expected[i] : "(none)";
    const std::string got = i < actual.size() ? actual[i] : "(none)";
    if (want != got) {
      ADD_FAILURE() << "trace line " << i + 1 << ": expected \"" << want
                    << "\", got \"" << got << "\"";
      return;
    }
  }
}
// A macro, so that __FILE__ and __LINE__ are those of the test line and not of ExpectLines.
#define EXPECT_TRACE(expected, actual) \
  ExpectLines(expected, actual, __FILE__, __LINE__)

// A drive letter followed by a separator, and a UNC path, are kept as they are. Anything else is
// appended to the folder after one backslash, even when it starts with a backslash of its own,
// which gives the doubled backslash in the \data case.
TEST(ResolveEngineInput, OnlyFullyQualifiedPathsLeaveTheExecutableFolder) {
  const std::wstring folder = L"C:\\app";
  static const struct {
    const wchar_t* path;
    const wchar_t* resolved;
  } kCases[] = {
      {L"data\\app.so", L"C:\\app\\data\\app.so"},
      {L"data/app.so", L"C:\\app\\data/app.so"},
      {L"D:\\elsewhere\\app.so", L"D:\\elsewhere\\app.so"},
      {L"d:/elsewhere/app.so", L"d:/elsewhere/app.so"},
      {L"\\\\server\\share\\app.so", L"\\\\server\\share\\app.so"},
      // Relative to the current drive or to a drive's current folder: not
      // trusted, kept inside the executable's folder.
      {L"\\data\\app.so", L"C:\\app\\\\data\\app.so"},
      {L"D:data\\app.so", L"C:\\app\\D:data\\app.so"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(c.resolved, ResolveEngineInput(c.path, folder)) << Narrow(c.path);
  }
  // An empty folder gives an empty result even for a relative path.
  EXPECT_EQ(L"", ResolveEngineInput(L"data\\app.so", L""));
}

TEST_F(EngineStandIn, RefusesTheViewWhenAnInputIsMissing) {
  static const struct {
    const char* missing;
    bool assets, icu, aot;
  } kCases[] = {
      {"assets", false, true, true},
      {"icu", true, false, true},
      {"aot", true, true, false},
  };
  // TearDown and SetUp are called by hand so that each case starts with a new folder and an empty
  // trace; the fixture still runs its own TearDown once at the end.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.missing);
    TearDown();
    SetUp();
    MakeInputs(c.assets, c.icu, c.aot);
    // With any one input missing, the engine is still created and traced, but the view controller
    // is refused and the trace ends with view-failed.
    EXPECT_EQ(nullptr,
              FlutterDesktopViewControllerCreate(100, 50, CreateEngine()));
    EXPECT_TRACE((std::vector<std::string>{EngineLine(), "view-failed"}),
                 Trace());
  }
}

// A file at the assets path does not count as the folder, so the view is refused.
TEST_F(EngineStandIn, AssetsFolderMustBeAFolder) {
  MakeInputs(false, true, true);
  WriteFile(assets_, "not a folder");
  EXPECT_EQ(nullptr,
            FlutterDesktopViewControllerCreate(100, 50, CreateEngine()));
}

TEST_F(EngineStandIn, MakesAChildViewOfTheGivenSize) {
  MakeInputs(true, true, true);
  // The trace writes each entry argument as the hex of its bytes, with - for an empty one, as the
  // expected lines below show.
  const FlutterDesktopViewControllerRef controller =
      FlutterDesktopViewControllerCreate(320, 200,
                                         CreateEngine({"a b", "", "\xc3\xa9"}));
  ASSERT_NE(nullptr, controller);
  const HWND view = FlutterDesktopViewGetHWND(
      FlutterDesktopViewControllerGetView(controller));
  ASSERT_TRUE(IsWindow(view));
  // The view must be a child window whose client area has exactly the requested 320 by 200.
  EXPECT_TRUE(GetWindowLongW(view, GWL_STYLE) & WS_CHILD);
  RECT client;
  GetClientRect(view, &client);
  EXPECT_EQ(320, client.right);
  EXPECT_EQ(200, client.bottom);
  FlutterDesktopViewControllerDestroy(controller);
  // Destroying the controller also destroys the view's window.
  EXPECT_FALSE(IsWindow(view));
  EXPECT_TRACE(
      (std::vector<std::string>{EngineLine(), "arg 0 612062", "arg 1 -",
                                "arg 2 c3a9", "view 320 200", "destroy"}),
      Trace());
}

TEST_F(EngineStandIn, OneRegistrarPerNameAndEveryRegistrationChecked) {
  MakeInputs(true, true, true);
  const FlutterDesktopEngineRef engine = CreateEngine();
  const FlutterDesktopPluginRegistrarRef a =
      FlutterDesktopEngineGetPluginRegistrar(engine, "A");
  const FlutterDesktopPluginRegistrarRef b =
      FlutterDesktopEngineGetPluginRegistrar(engine, "B");
  // Asking again for a name returns the same registrar, yet the request is still traced, which is
  // why "registrar A" appears twice.
  EXPECT_EQ(a, FlutterDesktopEngineGetPluginRegistrar(engine, "A"));
  EXPECT_NE(a, b);
  int not_a_registrar = 0;
  // Each recording is traced with the plugin name, then the registrar's name when it differs (B),
  // null for a null registrar, or unknown for a pointer that is no registrar.
  QuorvellEngineRecordPluginRegistration(a, "A");
  QuorvellEngineRecordPluginRegistration(b, "A");
  QuorvellEngineRecordPluginRegistration(nullptr, "A");
  QuorvellEngineRecordPluginRegistration(
      reinterpret_cast<FlutterDesktopPluginRegistrarRef>(&not_a_registrar),
      "A");
  // The view controller takes the engine over and ends it.
  FlutterDesktopViewControllerDestroy(
      FlutterDesktopViewControllerCreate(100, 50, engine));
  EXPECT_TRACE((std::vector<std::string>{
                   EngineLine(), "registrar A", "registrar B", "registrar A",
                   "register A", "register A B", "register A null",
                   "register A unknown", "view 100 50", "destroy"}),
               Trace());
}

TEST_F(EngineStandIn, FramesComeFromTheMessageLoopAndTheCallbackRunsOnce) {
  MakeInputs(true, true, true);
  const FlutterDesktopEngineRef engine = CreateEngine();
  const FlutterDesktopViewControllerRef controller =
      FlutterDesktopViewControllerCreate(100, 50, engine);
  ASSERT_NE(nullptr, controller);
  int calls = 0;
  FlutterDesktopEngineSetNextFrameCallback(
      engine, [](void* count) { ++*static_cast<int*>(count); }, &calls);
  // Two redraws before the loop runs are presented as one frame.
  FlutterDesktopViewControllerForceRedraw(controller);
  FlutterDesktopViewControllerForceRedraw(controller);
  EXPECT_EQ(0, calls) << "presented before the message loop ran";
  // Four lines mean engine, view, one frame and the callback, so the callback ran once and only
  // after the first frame.
  ASSERT_TRUE(PumpUntilTraceHas(4));
  EXPECT_EQ(1, calls);
  FlutterDesktopViewControllerForceRedraw(controller);
  // A later frame adds a line, but the callback must not run again.
  ASSERT_TRUE(PumpUntilTraceHas(5));
  EXPECT_EQ(1, calls);
  FlutterDesktopEngineReloadSystemFonts(engine);
  FlutterDesktopResyncOutputStreams();
  LRESULT result = 0;
  // The top-level window procedure hook leaves WM_SIZE unhandled and returns false.
  EXPECT_FALSE(FlutterDesktopViewControllerHandleTopLevelWindowProc(
      controller, nullptr, WM_SIZE, 0, 0, &result));
  FlutterDesktopViewControllerDestroy(controller);
  EXPECT_TRACE((std::vector<std::string>{EngineLine(), "view 100 50", "frame",
                                         "first-frame-callback", "frame",
                                         "fonts", "resync", "destroy"}),
               Trace());
}

TEST_F(EngineStandIn, WithAnIntervalFramesFollowOnTheirOwnAndTheCallbackStillRunsOnce) {
  // A 20 ms interval makes frames follow on their own after the first one that is asked for.
  SetEnvironmentVariableW(L"QUORVELL_ENGINE_FRAME_INTERVAL_MS", L"20");
  MakeInputs(true, true, true);
  const FlutterDesktopEngineRef engine = CreateEngine();
  const FlutterDesktopViewControllerRef controller =
      FlutterDesktopViewControllerCreate(100, 50, engine);
  ASSERT_NE(nullptr, controller);
  int calls = 0;
  FlutterDesktopEngineSetNextFrameCallback(
      engine, [](void* count) { ++*static_cast<int*>(count); }, &calls);
  FlutterDesktopViewControllerForceRedraw(controller);
  // Seven lines are the engine and view lines, the requested frame, the callback and at least
  // three frames that no redraw asked for.
  ASSERT_TRUE(PumpUntilTraceHas(7)) << "no frames after the one asked for";
  EXPECT_EQ(1, calls);
  FlutterDesktopViewControllerDestroy(controller);
  std::vector<std::string> trace = Trace();
  // Frames may keep coming until destroy, so their number is not fixed. Only the first seven lines
  // and the last are compared, and eight is the fewest lines that hold both.
  ASSERT_GE(trace.size(), 8u);
  EXPECT_EQ("destroy", trace.back());
  trace.resize(7);
  EXPECT_TRACE((std::vector<std::string>{EngineLine(), "view 100 50", "frame",
                                         "first-frame-callback", "frame",
                                         "frame", "frame"}),
               trace);
}

// The session's DPI comes in QUORVELL_E2E_DPI; it is not 96, so that the
// fallback cannot pass for the real lookup.
TEST(MonitorDpi, ReportsTheSessionsDpi) {
  wchar_t text[8] = {};
  // The test fails outright when the variable is not set; eight units hold the number and its
  // terminator.
  ASSERT_NE(0u, GetEnvironmentVariableW(L"QUORVELL_E2E_DPI", text, 8));
  // The process is made DPI aware before the lookup, because Windows reports scaled values to a
  // process that is not.
  SetProcessDPIAware();
  const HMONITOR monitor = MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
  EXPECT_EQ(std::wcstoul(text, nullptr, 10),
            FlutterDesktopGetDpiForMonitor(monitor));
}

}  // namespace
