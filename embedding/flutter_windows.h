// The C interface of the engine's Windows embedding (flutter_windows.dll), as
// this shell uses it. The client classes in this folder are its only callers,
// apart from FlutterDesktopGetDpiForMonitor and FlutterDesktopResyncOutputStreams,
// which the window and the debug console call directly.
#ifndef QUORVELL_EMBEDDING_FLUTTER_WINDOWS_H_
#define QUORVELL_EMBEDDING_FLUTTER_WINDOWS_H_

#include <stdint.h>
#include <windows.h>

#if defined(_WIN32) && defined(QUORVELL_ENGINE_IMPLEMENTATION)
#define FLUTTER_DESKTOP_API __declspec(dllexport)
#elif defined(_WIN32)
#define FLUTTER_DESKTOP_API __declspec(dllimport)
#else
#define FLUTTER_DESKTOP_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Opaque handles owned by the embedding.
typedef struct FlutterDesktopEngine* FlutterDesktopEngineRef;
typedef struct FlutterDesktopViewController* FlutterDesktopViewControllerRef;
typedef struct FlutterDesktopView* FlutterDesktopViewRef;
typedef struct FlutterDesktopPluginRegistrar* FlutterDesktopPluginRegistrarRef;

// What the engine is started from. The strings are only read during
// FlutterDesktopEngineCreate; the embedding keeps its own copies.
typedef struct {
  const wchar_t* assets_folder;    // folder of the application's assets
  const wchar_t* icu_data_file;    // the ICU data file
  const wchar_t* program_library;  // the compiled application code
  const char* entry_name;          // UTF-8; empty for the default entry point
  int entry_argument_count;        // number of strings in entry_arguments
  const char** entry_arguments;    // UTF-8; null when the count is 0
  int32_t engine_option_1;
  int32_t engine_option_2;
} FlutterDesktopEngineProperties;

typedef void (*FlutterDesktopOnNextFrameCallback)(void* user_data);

// Starts an engine from the properties; null when it cannot be started.
FLUTTER_DESKTOP_API FlutterDesktopEngineRef
FlutterDesktopEngineCreate(const FlutterDesktopEngineProperties* properties);

// Makes a view of width by height physical pixels run by the engine. The
// view controller takes the engine over whatever the outcome: on failure
// (null) the embedding has already shut the engine down.
FLUTTER_DESKTOP_API FlutterDesktopViewControllerRef
FlutterDesktopViewControllerCreate(int width, int height,
                                   FlutterDesktopEngineRef engine);

// Destroys the view controller, its view and the engine it took over.
FLUTTER_DESKTOP_API void FlutterDesktopViewControllerDestroy(
    FlutterDesktopViewControllerRef controller);

FLUTTER_DESKTOP_API FlutterDesktopViewRef
FlutterDesktopViewControllerGetView(FlutterDesktopViewControllerRef controller);

// Lets the embedding see a message of the top-level window first. Returns
// true when it handled the message, with the result stored in *result.
FLUTTER_DESKTOP_API bool FlutterDesktopViewControllerHandleTopLevelWindowProc(
    FlutterDesktopViewControllerRef controller, HWND window, UINT message,
    WPARAM wparam, LPARAM lparam, LRESULT* result);

// Makes a frame pending: the engine renders and presents one.
FLUTTER_DESKTOP_API void FlutterDesktopViewControllerForceRedraw(
    FlutterDesktopViewControllerRef controller);

FLUTTER_DESKTOP_API void FlutterDesktopEngineReloadSystemFonts(
    FlutterDesktopEngineRef engine);

// Calls callback(user_data) once, at the next frame the engine presents.
FLUTTER_DESKTOP_API void FlutterDesktopEngineSetNextFrameCallback(
    FlutterDesktopEngineRef engine, FlutterDesktopOnNextFrameCallback callback,
    void* user_data);

// The registrar of the plugin registered under plugin_name (UTF-8).
FLUTTER_DESKTOP_API FlutterDesktopPluginRegistrarRef
FlutterDesktopEngineGetPluginRegistrar(FlutterDesktopEngineRef engine,
                                       const char* plugin_name);

// The view's native child window.
FLUTTER_DESKTOP_API HWND FlutterDesktopViewGetHWND(FlutterDesktopViewRef view);

// The DPI of the monitor (96 at 100 % scaling).
FLUTTER_DESKTOP_API UINT FlutterDesktopGetDpiForMonitor(HMONITOR monitor);

// Re-binds the embedding's output to the process's current standard streams.
FLUTTER_DESKTOP_API void FlutterDesktopResyncOutputStreams(void);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // QUORVELL_EMBEDDING_FLUTTER_WINDOWS_H_
