/*
 * Tests RegisterAllPlugins with a registry that logs every RegistrarForName request into the
 * simulator's call log, next to the entries the fake registration functions make. The expected log
 * alternates each table row's request with its registration, in table order. RegisterTracked runs
 * the registration with heap tracking on. Each request can then note which tracked block held its
 * name string, and whether an earlier row's name block was still alive.
 * ExpectFreshNameStringPerRow requires each row to have its own block, already freed. Registrars
 * are addresses inside a char array, given log names through NamePointer.
 */
#include "register_all_plugins.h"

#include <gtest/gtest.h>
#include <win32sim/win32sim.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "allocation_tracker.h"
#include "fake_plugins.h"
#include "sequence_compare.h"

namespace {

// length is the registry name's character count, written out so it can be checked against the size
// of the requested name.
struct PluginRow {
  const char* registry_name;
  std::size_t length;
  const char* function;
};

// The plugins the application is made with, in the order they must be
// registered.
static const PluginRow kRows[] = {
    {"CloudFirestorePluginCApi", 24, "CloudFirestorePluginCApiRegisterWithRegistrar"},
    {"FileSelectorWindows", 19, "FileSelectorWindowsRegisterWithRegistrar"},
    {"FirebaseAuthPluginCApi", 22, "FirebaseAuthPluginCApiRegisterWithRegistrar"},
    {"FirebaseCorePluginCApi", 22, "FirebaseCorePluginCApiRegisterWithRegistrar"},
    {"FirebaseStoragePluginCApi", 25, "FirebaseStoragePluginCApiRegisterWithRegistrar"},
    {"PermissionHandlerWindowsPlugin", 30, "PermissionHandlerWindowsPluginRegisterWithRegistrar"},
    {"ScreenRetrieverWindowsPluginCApi", 32, "ScreenRetrieverWindowsPluginCApiRegisterWithRegistrar"},
    {"SharePlusWindowsPluginCApi", 26, "SharePlusWindowsPluginCApiRegisterWithRegistrar"},
    {"UrlLauncherWindows", 18, "UrlLauncherWindowsRegisterWithRegistrar"},
    {"VideoPlayerWinPluginCApi", 24, "VideoPlayerWinPluginCApiRegisterWithRegistrar"},
    {"WindowManagerPlugin", 19, "WindowManagerPluginRegisterWithRegistrar"},
};
constexpr std::size_t kRowCount = std::size(kRows);

// Stand-ins for the embedding's opaque registrars; only their addresses count.
char registrar_storage[kRowCount + 1];
// Each row's registrar is the address of its own byte in registrar_storage. The byte at kRowCount
// serves as the shared registrar, which is why the array has kRowCount + 1 bytes.
FlutterDesktopPluginRegistrarRef RegistrarOfRow(std::size_t row) {
  return reinterpret_cast<FlutterDesktopPluginRegistrarRef>(&registrar_storage[row]);
}
FlutterDesktopPluginRegistrarRef SharedRegistrar() {
  return reinterpret_cast<FlutterDesktopPluginRegistrarRef>(&registrar_storage[kRowCount]);
}

// The text a row's registrar prints as once SetUp has named its pointer, for example
// registrar_of_UrlLauncherWindows.
std::string RegistrarNameOfRow(std::size_t row) {
  return std::string("registrar_of_") + kRows[row].registry_name;
}

// Derives from std::runtime_error, so the exception test's catch takes it and reads the plugin
// name from what().
class RegistryFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A plugin registry that logs every request into the call log, next to the
// fake registration functions, and notes what it can see of the name string
// it was handed.
class RecordingRegistry : public flutter::PluginRegistry {
 public:
  // kPerName answers with each table row's own registrar, kNull answers null, and kSame answers
  // the shared registrar for every name.
  enum class Answer { kPerName, kNull, kSame };

  struct Request {
    std::string name;
    // The tracked heap block that held the name, if it was one made during
    // the registration.
    std::optional<std::uint64_t> name_block;
    // Whether the name block of an earlier request was still alive.
    bool earlier_name_alive = false;
  };

  explicit RecordingRegistry(Answer answer) : answer_(answer) {}

  // Makes RegistrarForName throw for that name, but only after it has stored and logged the
  // request.
  void ThrowAt(const char* registry_name) { throw_at_ = registry_name; }

  FlutterDesktopPluginRegistrarRef RegistrarForName(
      const std::string& plugin_name) override {
    Request request;
    // Looked up before this method allocates anything. A name held inside the string object rather
    // than in a tracked block finds no block, and ExpectFreshNameStringPerRow then reports it.
    request.name_block = allocation_tracker::LiveBlockHolding(plugin_name.data());
    // Marks this request if any earlier row's name block is still live, so a name string kept
    // across rows shows up.
    for (const Request& earlier : requests_) {
      if (earlier.name_block && allocation_tracker::IsLive(*earlier.name_block)) {
        request.earlier_name_alive = true;
      }
    }
    request.name = plugin_name;
    requests_.push_back(request);
    win32sim::Record("RegistrarForName(" +
                     win32sim::FormatString(plugin_name.c_str()) + ")");
    // The throw comes after the request is stored and logged, so the expected log still ends with
    // the throwing row's request.
    if (plugin_name == throw_at_) {
      throw RegistryFailure(plugin_name);
    }
    switch (answer_) {
      case Answer::kNull:
        return nullptr;
      case Answer::kSame:
        return SharedRegistrar();
      case Answer::kPerName:
        break;
    }
    // A name not found in the table gets null.
    for (std::size_t row = 0; row < kRowCount; ++row) {
      if (plugin_name == kRows[row].registry_name) {
        return RegistrarOfRow(row);
      }
    }
    return nullptr;
  }

  const std::vector<Request>& requests() const { return requests_; }

 private:
  Answer answer_;
  std::string throw_at_;
  std::vector<Request> requests_;
};

// The log of rows [0, row_count): each row's request, then its registration
// with the registrar called registrar_name(row).
template <typename RegistrarName>
std::vector<std::string> ExpectedLog(std::size_t row_count,
                                     RegistrarName registrar_name) {
  std::vector<std::string> log;
  for (std::size_t row = 0; row < row_count; ++row) {
    log.push_back(std::string("RegistrarForName(\"") + kRows[row].registry_name + "\")");
    log.push_back(std::string(kRows[row].function) + "(" + registrar_name(row) + ")");
  }
  return log;
}

// Runs RegisterAllPlugins with heap tracking on, so the registry can see
// which name strings the registration made.
void RegisterTracked(RecordingRegistry& registry) {
  // Tracking stops on both the normal and the exceptional path, so later allocations are not
  // recorded. The exception is rethrown so the test can inspect it.
  allocation_tracker::Start();
  try {
    RegisterAllPlugins(&registry);
  } catch (...) {
    allocation_tracker::Stop();
    throw;
  }
  allocation_tracker::Stop();
}

// Every request got a name string made for it during the registration, made
// after the previous row's string was gone, and none of them is left.
void ExpectFreshNameStringPerRow(const RecordingRegistry& registry,
                                 const char* file, int line) {
  std::vector<std::uint64_t> blocks;
  for (const RecordingRegistry::Request& request : registry.requests()) {
    if (!request.name_block) {
      ADD_FAILURE_AT(file, line) << "the name \"" << request.name
                                 << "\" was not a string made for its row";
      continue;
    }
    // Serials are compared, not addresses. A new block at a freed row's address has a new serial,
    // so only reuse of the very same block matches.
    for (std::uint64_t earlier : blocks) {
      if (earlier == *request.name_block) {
        ADD_FAILURE_AT(file, line) << "the name \"" << request.name
                                   << "\" reuses an earlier row's string";
      }
    }
    blocks.push_back(*request.name_block);
    if (request.earlier_name_alive) {
      ADD_FAILURE_AT(file, line) << "an earlier row's name string was alive at the request for \""
                                 << request.name << "\"";
    }
    // Checked after RegisterAllPlugins has returned or thrown, so every name string must be gone
    // by then.
    if (allocation_tracker::IsLive(*request.name_block)) {
      ADD_FAILURE_AT(file, line) << "the name string \"" << request.name
                                 << "\" is still allocated";
    }
  }
}

class RegisterAllPluginsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    win32sim::Reset();
    fake_plugins::Reset();
    for (std::size_t row = 0; row < kRowCount; ++row) {
      // With these names the log prints registrar_of_ plus the row's name, or shared_registrar, in
      // place of a pointer.
      win32sim::NamePointer(RegistrarOfRow(row), RegistrarNameOfRow(row));
    }
    win32sim::NamePointer(SharedRegistrar(), "shared_registrar");
  }
  void TearDown() override { fake_plugins::Reset(); }
};

TEST_F(RegisterAllPluginsTest, AlternatesRequestAndRegistrationInTableOrder) {
  RecordingRegistry registry(RecordingRegistry::Answer::kPerName);

  RegisterTracked(registry);

  // With 11 rows this is 22 entries: each row's request, then its registration.
  EXPECT_SEQUENCE(ExpectedLog(kRowCount, RegistrarNameOfRow), win32sim::CallLog());
  ASSERT_EQ(registry.requests().size(), kRowCount);
  for (std::size_t row = 0; row < kRowCount; ++row) {
    EXPECT_EQ(registry.requests()[row].name, kRows[row].registry_name);
    // For example, CloudFirestorePluginCApi must arrive with exactly 24 characters.
    EXPECT_EQ(registry.requests()[row].name.size(), kRows[row].length)
        << kRows[row].registry_name;
  }
  ExpectFreshNameStringPerRow(registry, __FILE__, __LINE__);
}

TEST_F(RegisterAllPluginsTest, PassesTheRegistryAnswerUncheckedToEveryPlugin) {
  struct Case {
    const char* description;
    RecordingRegistry::Answer answer;
    const char* registrar;
  };
  // A null answer or one shared registrar is passed on as given. Every row is still requested and
  // registered, and the log shows null or shared_registrar as each plugin's argument.
  static const Case kCases[] = {
      {"a registry without a running engine answers null", RecordingRegistry::Answer::kNull, "null"},
      {"a registry answering one registrar for every name", RecordingRegistry::Answer::kSame, "shared_registrar"},
  };
  for (const Case& test_case : kCases) {
    SCOPED_TRACE(test_case.description);
    // Only the log starts over between cases; the registrar names set in SetUp stay.
    win32sim::ClearCallLog();
    RecordingRegistry registry(test_case.answer);

    RegisterTracked(registry);

    EXPECT_SEQUENCE(ExpectedLog(kRowCount, [&](std::size_t) { return std::string(test_case.registrar); }),
                    win32sim::CallLog());
    ExpectFreshNameStringPerRow(registry, __FILE__, __LINE__);
  }
}

TEST_F(RegisterAllPluginsTest, AnExceptionEndsRegistrationAtItsRowAndLeavesNoNameString) {
  enum class Thrower { kRegistry, kPlugin };
  struct Case {
    Thrower thrower;
    std::size_t row;  // 0-based row of the table
  };
  // Covers the first, a middle and the last row, with both kinds of thrower at rows 0 and 10.
  static const Case kCases[] = {
      {Thrower::kRegistry, 0},  {Thrower::kPlugin, 0},  {Thrower::kRegistry, 5},
      {Thrower::kPlugin, 4},    {Thrower::kPlugin, 10}, {Thrower::kRegistry, 10},
  };
  for (const Case& test_case : kCases) {
    const PluginRow& row = kRows[test_case.row];
    const bool plugin_throws = test_case.thrower == Thrower::kPlugin;
    SCOPED_TRACE(std::string(plugin_throws ? "plugin " : "registry at ") +
                 (plugin_throws ? row.function : row.registry_name));
    win32sim::ClearCallLog();
    // Drops the previous case's ThrowFrom, so only this case's plugin throws.
    fake_plugins::Reset();
    RecordingRegistry registry(RecordingRegistry::Answer::kPerName);
    if (plugin_throws) {
      fake_plugins::ThrowFrom(row.function);
    } else {
      registry.ThrowAt(row.registry_name);
    }

    std::string thrown;
    try {
      RegisterTracked(registry);
    } catch (const std::runtime_error& error) {
      thrown = error.what();
    }

    EXPECT_EQ(thrown, plugin_throws ? row.function : row.registry_name)
        << "the exception must leave RegisterAllPlugins as it was thrown";
    // Registry throwing at row 5: ExpectedLog(6) has 12 entries, and dropping row 5's registration
    // leaves 11, ending with its request. Plugin throwing at row 4: all 10 entries stay, ending
    // with the throwing plugin's own entry.
    std::vector<std::string> expected = ExpectedLog(test_case.row + 1, RegistrarNameOfRow);
    if (!plugin_throws) {
      expected.pop_back();  // the throwing row's registration never happens
    }
    EXPECT_SEQUENCE(expected, win32sim::CallLog());
    // Even when an exception stops registration, every name string made so far must already be
    // freed.
    ExpectFreshNameStringPerRow(registry, __FILE__, __LINE__);
  }
}

}  // namespace
