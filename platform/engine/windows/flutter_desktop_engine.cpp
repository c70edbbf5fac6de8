/*
 * Builds the engine from its properties: the three input paths are resolved against the
 * executable's folder, and the entry arguments are copied and traced. MissingInput checks those
 * paths by kind, and ReadApplicationName reads the name from the application file. Registrars are
 * cached by plugin name in registrars_ for the engine's life. SetNextFrameCallback stores one
 * pending callback, and OnFramePresented, which the view calls for each frame, consumes it.
 */
#include "flutter_desktop_engine.h"

#include <windows.h>

#include "engine_trace.h"
#include "executable_folder.h"
#include "resolve_engine_input.h"
#include "text_conversion.h"
#include "unique_handle.h"

namespace {

// A null property becomes an empty string, so a std::wstring is never built from a null pointer.
std::wstring FromNullable(const wchar_t* text) {
  return text == nullptr ? std::wstring() : std::wstring(text);
}

enum class PathKind { kMissing, kFolder, kFile };

// An empty path, or one whose attributes cannot be read, counts as missing; anything that is not a
// directory counts as a file.
PathKind KindOf(const std::wstring& path) {
  if (path.empty()) return PathKind::kMissing;
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::kMissing;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? PathKind::kFolder
                                                      : PathKind::kFile;
}

// The line for an input that is not of the kind the engine needs; empty when
// it is.
std::string CheckInput(const char* input, const std::wstring& path,
                       PathKind needed) {
  const PathKind kind = KindOf(path);
  if (kind == needed) return {};
  // For example, a file given as the assets folder yields "Engine input is not a folder: assets
  // folder C:\app\data".
  const char* problem = kind == PathKind::kMissing ? "Engine input missing: "
                        : needed == PathKind::kFolder
                            ? "Engine input is not a folder: "
                            : "Engine input is not a file: ";
  return problem + std::string(input) + " " + Utf8FromWide(path);
}

}  // namespace

FlutterDesktopEngine::FlutterDesktopEngine(
    const FlutterDesktopEngineProperties& properties) {
  // All three inputs are resolved against the same folder, which is empty when it cannot be found.
  const std::wstring folder = ExecutableFolder();
  assets_folder_ =
      ResolveEngineInput(FromNullable(properties.assets_folder), folder);
  icu_data_file_ =
      ResolveEngineInput(FromNullable(properties.icu_data_file), folder);
  program_library_ =
      ResolveEngineInput(FromNullable(properties.program_library), folder);
  // A null argument array counts as no arguments, whatever the count says; a zero or negative
  // count copies nothing.
  const int argument_count = properties.entry_arguments == nullptr
                                 ? 0
                                 : properties.entry_argument_count;
  for (int i = 0; i < argument_count; ++i) {
    const char* argument = properties.entry_arguments[i];
    // A null entry is kept as an empty string, so indices still match, and its arg line shows "-".
    entry_arguments_.emplace_back(argument == nullptr ? "" : argument);
  }

  AppendToEngineTrace("engine " + Utf8FromWide(assets_folder_) + " " +
                      Utf8FromWide(icu_data_file_) + " " +
                      Utf8FromWide(program_library_));
  for (size_t i = 0; i < entry_arguments_.size(); ++i) {
    AppendToEngineTrace("arg " + std::to_string(i) + " " +
                        TraceHexField(entry_arguments_[i]));
  }
}

std::string FlutterDesktopEngine::MissingInput() const {
  // Checked in a fixed order, and each later check runs only while no earlier one has produced a
  // line, so only the first wrong input is reported.
  std::string line =
      CheckInput("assets folder", assets_folder_, PathKind::kFolder);
  if (line.empty())
    line = CheckInput("ICU data file", icu_data_file_, PathKind::kFile);
  if (line.empty())
    line = CheckInput("application library", program_library_,
                      PathKind::kFile);
  return line;
}

std::wstring FlutterDesktopEngine::ReadApplicationName() const {
  UniqueHandle file(CreateFileW(program_library_.c_str(), GENERIC_READ,
                                FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return {};
  char buffer[256];
  DWORD read = 0;
  // At most 256 bytes are read; the name ends at the first CR or LF, or at the end of what was
  // read when there is neither, since substr with npos keeps everything.
  if (!ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr)) return {};
  std::string_view text(buffer, read);
  text = text.substr(0, text.find_first_of("\r\n"));
  return WideFromUtf8(text);
}

FlutterDesktopPluginRegistrar* FlutterDesktopEngine::RegistrarFor(
    const std::string& plugin_name) {
  AppendToEngineTrace("registrar " + plugin_name);
  // operator[] inserts an empty pointer for a new name, so a registrar is made only on the first
  // request; later requests return the same pointer, but each request is traced.
  std::unique_ptr<FlutterDesktopPluginRegistrar>& registrar =
      registrars_[plugin_name];
  if (!registrar) {
    registrar = std::make_unique<FlutterDesktopPluginRegistrar>(plugin_name);
  }
  return registrar.get();
}

void FlutterDesktopEngine::SetNextFrameCallback(
    FlutterDesktopOnNextFrameCallback callback, void* user_data) {
  // Replaces any pending callback; passing null clears it.
  next_frame_callback_ = callback;
  next_frame_user_data_ = user_data;
}

void FlutterDesktopEngine::OnFramePresented() {
  AppendToEngineTrace("frame");
  // The frame line is traced for every frame, while the callback runs only when one is pending.
  if (next_frame_callback_ == nullptr) return;
  // Taken out before the call: the callback may set a new one, which then
  // belongs to the frame after this.
  const FlutterDesktopOnNextFrameCallback callback = next_frame_callback_;
  void* const user_data = next_frame_user_data_;
  next_frame_callback_ = nullptr;
  next_frame_user_data_ = nullptr;
  // Traced before the call, so this line precedes any lines the callback itself appends.
  AppendToEngineTrace("first-frame-callback");
  callback(user_data);
}

// Only traces; there are no fonts to reload.
void FlutterDesktopEngine::ReloadSystemFonts() { AppendToEngineTrace("fonts"); }
