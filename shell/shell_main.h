// The executable's entry: console, COM, the engine's inputs, the host window
// and the message loop. Returns the process exit code.
#ifndef QUORVELL_SHELL_SHELL_MAIN_H_
#define QUORVELL_SHELL_SHELL_MAIN_H_

#include <windows.h>

// The arguments are those of a wide GUI entry and are not read: the module
// handle, the command line and the show command are all taken elsewhere.
int ShellMain(HINSTANCE instance, HINSTANCE previous_instance,
              wchar_t* command_line, int show_command);

#endif  // QUORVELL_SHELL_SHELL_MAIN_H_
