#include "shell_main.h"

#include "attach_debug_console.h"
#include "collect_entry_arguments.h"
#include "engine_project.h"
#include "flutter_window.h"
#include "win32_window.h"

int ShellMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  // A console of the parent's, or one of our own when debugged without one.
  if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent()) {
    AttachDebugConsole();
  }

  // Plugins need COM on this thread; an apartment already there is fine.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

  EngineProject project(L"data");
  project.entry_arguments = CollectEntryArguments();

  // Declared after project so that it is destroyed before it.
  FlutterWindow window(project);
  if (!window.Open(L"quorvell", LogicalPoint{10, 10}, LogicalSize{1280, 720})) {
    return 1;
  }
  window.SetQuitWhenClosed(true);

  MSG message{};
  // -1 (an error) does not end the loop; only WM_QUIT does.
  while (GetMessageW(&message, nullptr, 0, 0) != 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }

  CoUninitialize();
  // The code in the quit message is not the exit code.
  return 0;
}
