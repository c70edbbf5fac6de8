// The embedding's client classes against the recording embedding: what they
// hand the engine, who ends the engine, and what they write to standard error.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <win32sim/win32sim.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine_project.h"
#include "fake_engine.h"
#include "flutter_view_controller.h"
#include "sequence_compare.h"
#include "shell_test_fixture.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using EngineProjectTest = ShellTest;

// Each of the three paths is the folder joined with a backslash and a fixed name. The entry name,
// arguments and both options start empty or zero.
TEST_F(EngineProjectTest, JoinsTheFolderWithTheThreeInputsAndLeavesTheRestEmpty) {
  const EngineProject project(L"data");
  EXPECT_EQ(project.assets_folder, L"data\\flutter_assets");
  EXPECT_EQ(project.icu_data_file, L"data\\icudtl.dat");
  EXPECT_EQ(project.program_library, L"data\\app.so");
  EXPECT_EQ(project.entry_name, "");
  EXPECT_THAT(project.entry_arguments, IsEmpty());
  EXPECT_EQ(project.engine_option_1, 0);
  EXPECT_EQ(project.engine_option_2, 0);
}

class ViewControllerTest : public ShellTest {
 protected:
  static EngineProject Project() { return EngineProject(L"data"); }
};

// The engine properties are logged in order: assets, ICU data, library, entry name, argument
// count, arguments (null when there are none), then both options. After them come the view
// controller on that engine and the request for its view.
static const char* const kCreation[] = {
    R"(FlutterDesktopEngineCreate({"data\flutter_assets", "data\icudtl.dat", "data\app.so", "", 0, null, 0, 0}))",
    "FlutterDesktopViewControllerCreate(800, 600, engine1)",
    "FlutterDesktopViewControllerGetView(controller1)",
};

TEST_F(ViewControllerTest, MakesTheEngineThenAViewOfIt) {
  testing::internal::CaptureStderr();
  {
    flutter::FlutterViewController controller(800, 600, Project());
    EXPECT_SEQUENCE(kCreation, win32sim::CallLog());
    EXPECT_NE(controller.AttachedEngine(), nullptr);
    ASSERT_NE(controller.AttachedView(), nullptr);
    EXPECT_EQ(fake_engine::LiveEngineCount(), 1u);
    EXPECT_EQ(fake_engine::LiveViewControllerCount(), 1u);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(ViewControllerTest, DestructionEndsTheEmbeddingsControllerAndWithItTheEngine) {
  auto controller = std::make_unique<flutter::FlutterViewController>(800, 600, Project());
  // Mark records the log position, and Since returns only the entries logged after it.
  const std::size_t mark = Mark();
  controller.reset();
  static const char* const kDestruction[] = {
      "FlutterDesktopViewControllerDestroy(controller1)",
  };
  // One call ends both the view controller and the engine. No separate engine call follows, yet no
  // engine is left alive.
  EXPECT_SEQUENCE(kDestruction, Since(mark));
  EXPECT_EQ(fake_engine::LiveEngineCount(), 0u);
  EXPECT_EQ(fake_engine::LiveViewControllerCount(), 0u);
  EXPECT_FALSE(win32sim::Window(fake_engine::ViewWindow())->alive);
}

// A refused view controller: the engine object stays, the view does not,
// the engine has been ended by the embedding, and nothing reaches the
// embedding again, not at destruction and not through the engine object.
struct RefusalCase {
  // view_controller_call is the second and last log entry expected. EngineNotStarted passes null
  // because engine creation failed, and ViewRefused passes engine1.
  const char* name;
  bool engine_fails;
  const char* view_controller_call;
};

class ViewControllerRefusal : public ViewControllerTest,
                              public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ViewControllerRefusal, ReportsOnStandardErrorAndKeepsOnlyTheEngineObject) {
  if (GetParam().engine_fails) {
    fake_engine::FailEngineCreation();
  } else {
    fake_engine::FailViewControllerCreation();
  }
  testing::internal::CaptureStderr();
  auto controller = std::make_unique<flutter::FlutterViewController>(800, 600, Project());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Failed to create view controller.\n");

  const std::vector<std::string> creation = win32sim::CallLog();
  // Only two calls are made: the view is never asked for once the controller is refused.
  ASSERT_EQ(creation.size(), 2u);
  EXPECT_EQ(creation[1], GetParam().view_controller_call);
  EXPECT_NE(controller->AttachedEngine(), nullptr) << "the engine object is always made";
  EXPECT_EQ(controller->AttachedView(), nullptr);
  // No engine stays alive in either case, although the client still holds an engine object.
  EXPECT_EQ(fake_engine::LiveEngineCount(), 0u);

  const std::size_t mark = Mark();
  testing::internal::CaptureStderr();
  // With no running engine, the registrar lookup writes its message and returns null without
  // calling the embedding.
  EXPECT_EQ(controller->AttachedEngine()->RegistrarForName("UrlLauncherWindows"), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Cannot get plugin registrar on an engine that isn't running; call Run first.\n");
  controller->AttachedEngine()->ReloadFonts();
  bool frame_callback_ran = false;
  controller->AttachedEngine()->CallOnNextFrame([&] { frame_callback_ran = true; });
  controller->RequestFrame();
  EXPECT_EQ(controller->OfferWindowMessage(nullptr, WM_SIZE, 0, 0), std::nullopt);
  controller.reset();
  // From here on, ReloadFonts, CallOnNextFrame, RequestFrame, OfferWindowMessage and destruction
  // all reach the embedding with nothing.
  EXPECT_THAT(Since(mark), IsEmpty()) << "no call may reach an engine that has ended";
  EXPECT_FALSE(frame_callback_ran) << "an engine that has ended presents no frame";
}

INSTANTIATE_TEST_SUITE_P(
    , ViewControllerRefusal,
    ::testing::Values(
        RefusalCase{"EngineNotStarted", true, "FlutterDesktopViewControllerCreate(800, 600, null)"},
        RefusalCase{"ViewRefused", false, "FlutterDesktopViewControllerCreate(800, 600, engine1)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The entry arguments go to the engine as a count and an array, and as no
// array at all when there are none.
struct ArgumentsCase {
  // arguments is the entry argument list set on the project, and engine_create_call is the first
  // log entry expected for it.
  const char* name;
  std::vector<std::string> arguments;
  const char* engine_create_call;
};

class EntryArguments : public ViewControllerTest,
                       public ::testing::WithParamInterface<ArgumentsCase> {};

TEST_P(EntryArguments, ReachTheEngineAsCountAndArray) {
  EngineProject project = Project();
  project.entry_arguments = GetParam().arguments;
  project.entry_name = "main";
  // -7 and INT_MAX (2147483647) check that the signed options reach the engine unchanged at both
  // ends of the sign.
  project.engine_option_1 = -7;
  project.engine_option_2 = 2147483647;
  flutter::FlutterViewController controller(800, 600, project);

  ASSERT_FALSE(win32sim::CallLog().empty());
  EXPECT_EQ(win32sim::CallLog()[0], GetParam().engine_create_call);
  ASSERT_EQ(fake_engine::EngineStarts().size(), 1u);
  const fake_engine::EngineStart& start = fake_engine::EngineStarts()[0];
  EXPECT_EQ(start.entry_argument_count, static_cast<int>(GetParam().arguments.size()));
  // EngineStarts records what the engine received. The array is null exactly when the list is
  // empty, and the count always matches the list.
  EXPECT_EQ(start.entry_arguments_null, GetParam().arguments.empty());
  EXPECT_EQ(start.entry_arguments, GetParam().arguments);
}

INSTANTIATE_TEST_SUITE_P(
    , EntryArguments,
    ::testing::Values(
        ArgumentsCase{"None", {},
                      R"(FlutterDesktopEngineCreate({"data\flutter_assets", "data\icudtl.dat", "data\app.so", "main", 0, null, -7, 2147483647}))"},
        ArgumentsCase{"One", {"--verbose"},
                      R"(FlutterDesktopEngineCreate({"data\flutter_assets", "data\icudtl.dat", "data\app.so", "main", 1, {"--verbose"}, -7, 2147483647}))"},
        ArgumentsCase{"EmptyOneKeepsItsPlace", {"", "x", "\xC3\xA9"},
                      R"(FlutterDesktopEngineCreate({"data\flutter_assets", "data\icudtl.dat", "data\app.so", "main", 3, {"", "x", "é"}, -7, 2147483647}))"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewControllerTest, ForwardsFrameFontRegistrarAndViewRequestsToItsOwnHandles) {
  flutter::FlutterViewController controller(800, 600, Project());
  const std::size_t mark = Mark();

  // Each request becomes exactly one embedding call on the handle it belongs to: controller1,
  // engine1 or view1.
  controller.RequestFrame();
  controller.AttachedEngine()->ReloadFonts();
  EXPECT_EQ(controller.AttachedEngine()->RegistrarForName("WindowManagerPlugin"),
            fake_engine::RegistrarFor("WindowManagerPlugin"));
  EXPECT_EQ(controller.AttachedView()->GetNativeWindow(), fake_engine::ViewWindow());

  static const char* const kForwarded[] = {
      "FlutterDesktopViewControllerForceRedraw(controller1)",
      "FlutterDesktopEngineReloadSystemFonts(engine1)",
      R"(FlutterDesktopEngineGetPluginRegistrar(engine1, "WindowManagerPlugin"))",
      "FlutterDesktopViewGetHWND(view1)",
  };
  EXPECT_SEQUENCE(kForwarded, Since(mark));
}

TEST_F(ViewControllerTest, OfferedMessageYieldsTheEmbeddingsResultOnlyWhenHandled) {
  // The fake is set to handle WM_SIZE with result 42 before construction. Any other message is
  // left unhandled.
  fake_engine::HandleTopLevelMessage(WM_SIZE, 42);
  flutter::FlutterViewController controller(800, 600, Project());
  HWND window = fake_engine::ViewWindow();

  EXPECT_EQ(controller.OfferWindowMessage(window, WM_SIZE, 1, 2), std::optional<LRESULT>(42));
  // Unhandled, WM_MOVE yields nullopt but is still offered: Offers records both messages, and
  // entry 1 is the WM_MOVE with its arguments unchanged.
  EXPECT_EQ(controller.OfferWindowMessage(window, WM_MOVE, 3, 4), std::nullopt);

  ASSERT_EQ(fake_engine::Offers().size(), 2u);
  EXPECT_EQ(fake_engine::Offers()[1].window, window);
  EXPECT_EQ(fake_engine::Offers()[1].message, static_cast<UINT>(WM_MOVE));
  EXPECT_EQ(fake_engine::Offers()[1].wparam, 3u);
  EXPECT_EQ(fake_engine::Offers()[1].lparam, 4);
}

TEST_F(ViewControllerTest, NextFrameCallbackIsReplacedByALaterOneAndRunsOnce) {
  flutter::FlutterViewController controller(800, 600, Project());
  std::vector<std::string> runs;
  // Each CallOnNextFrame registers with the embedding again, so two calls are logged. Only the
  // later callback is kept.
  controller.AttachedEngine()->CallOnNextFrame([&] { runs.push_back("first"); });
  controller.AttachedEngine()->CallOnNextFrame([&] { runs.push_back("second"); });
  EXPECT_THAT(win32sim::CallsNamed({"FlutterDesktopEngineSetNextFrameCallback"}),
              ElementsAre("FlutterDesktopEngineSetNextFrameCallback(engine1, ptr, ptr)",
                          "FlutterDesktopEngineSetNextFrameCallback(engine1, ptr, ptr)"));
  EXPECT_THAT(runs, IsEmpty()) << "nothing runs before a frame is presented";

  controller.RequestFrame();
  ASSERT_TRUE(fake_engine::PresentFrame());
  EXPECT_THAT(runs, ElementsAre("second"));

  controller.RequestFrame();
  ASSERT_TRUE(fake_engine::PresentFrame());
  // The second frame runs nothing, because a callback is dropped once it has run.
  EXPECT_THAT(runs, ElementsAre("second")) << "a callback runs at one frame only";
}

TEST_F(ViewControllerTest, NextFrameCallbackRunsOnceEvenIfTheEmbeddingCallsAgain) {
  // Here the fake keeps calling the registered callback at every frame, so running it only once is
  // up to the client.
  fake_engine::KeepNextFrameCallbacks();
  flutter::FlutterViewController controller(800, 600, Project());
  int runs = 0;
  controller.AttachedEngine()->CallOnNextFrame([&] { ++runs; });
  for (int frame = 0; frame < 3; ++frame) {
    controller.RequestFrame();
    ASSERT_TRUE(fake_engine::PresentFrame());
  }
  EXPECT_EQ(runs, 1);
}

TEST_F(ViewControllerTest, NextFrameCallbackMayHandOverItsSuccessor) {
  flutter::FlutterViewController controller(800, 600, Project());
  flutter::FlutterEngine* engine = controller.AttachedEngine();
  std::vector<int> runs;
  engine->CallOnNextFrame([&] {
    runs.push_back(1);
    // The successor registered from inside a running callback is kept, and it runs at the
    // following frame.
    engine->CallOnNextFrame([&] { runs.push_back(2); });
  });
  controller.RequestFrame();
  ASSERT_TRUE(fake_engine::PresentFrame());
  controller.RequestFrame();
  ASSERT_TRUE(fake_engine::PresentFrame());
  EXPECT_THAT(runs, ElementsAre(1, 2));
}

// The recording embedding itself: a misuse must not pass quietly, or the
// fixture's check for none would prove nothing.
struct MisuseCase {
  // misuse is a captureless lambda converted to a function pointer, and report is the text it must
  // produce.
  const char* name;
  void (*misuse)();
  const char* report;
};

class RecordingEmbeddingMisuse : public ShellTest,
                                 public ::testing::WithParamInterface<MisuseCase> {};

TEST_P(RecordingEmbeddingMisuse, IsLoggedWrittenAndKept) {
  testing::internal::CaptureStderr();
  GetParam().misuse();
  const std::string standard_error = testing::internal::GetCapturedStderr();
  // Each misuse is reported three ways: in Misuses, in the call log with the prefix "MISUSE: ",
  // and on standard error.
  EXPECT_THAT(fake_engine::Misuses(), ElementsAre(GetParam().report));
  EXPECT_THAT(win32sim::CallLog(), Contains(std::string("MISUSE: ") + GetParam().report));
  EXPECT_THAT(standard_error, HasSubstr(GetParam().report));
  fake_engine::Reset();  // the misuse was the point
}

INSTANTIATE_TEST_SUITE_P(
    , RecordingEmbeddingMisuse,
    ::testing::Values(
        MisuseCase{"UnknownController",
                   [] {
                     int not_a_controller = 0;
                     // The address of an int was never returned by the embedding, so it is an
                     // unknown controller.
                     FlutterDesktopViewControllerDestroy(
                         reinterpret_cast<FlutterDesktopViewControllerRef>(&not_a_controller));
                   },
                   "FlutterDesktopViewControllerDestroy with unknown view controller ptr"},
        MisuseCase{"ControllerDestroyedTwice",
                   [] {
                     FlutterDesktopEngineProperties properties{L"a", L"b", L"c", "", 0, nullptr, 0, 0};
                     auto controller = FlutterDesktopViewControllerCreate(
                         10, 10, FlutterDesktopEngineCreate(&properties));
                     FlutterDesktopViewControllerDestroy(controller);
                     // The same handle is destroyed a second time.
                     FlutterDesktopViewControllerDestroy(controller);
                   },
                   "FlutterDesktopViewControllerDestroy with destroyed controller1"},
        MisuseCase{"EngineAfterItsEnd",
                   [] {
                     FlutterDesktopEngineProperties properties{L"a", L"b", L"c", "", 0, nullptr, 0, 0};
                     FlutterDesktopEngineRef engine = FlutterDesktopEngineCreate(&properties);
                     FlutterDesktopViewControllerDestroy(
                         FlutterDesktopViewControllerCreate(10, 10, engine));
                     // The engine ended together with its view controller, so this call reaches an
                     // ended engine.
                     FlutterDesktopEngineReloadSystemFonts(engine);
                   },
                   "FlutterDesktopEngineReloadSystemFonts with ended engine1"},
        MisuseCase{"EngineTakenOverTwice",
                   [] {
                     FlutterDesktopEngineProperties properties{L"a", L"b", L"c", "", 0, nullptr, 0, 0};
                     FlutterDesktopEngineRef engine = FlutterDesktopEngineCreate(&properties);
                     FlutterDesktopViewControllerCreate(10, 10, engine);
                     // A second view controller on the same engine, after the first one took it
                     // over.
                     FlutterDesktopViewControllerCreate(10, 10, engine);
                   },
                   "FlutterDesktopViewControllerCreate with engine1, already taken over"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
