// The image's entry, called by the runtime's start-up code for wide GUI
// programs. Everything happens in ShellMain, which the tests drive directly.
#include <windows.h>

#include "shell_main.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous_instance,
                    PWSTR command_line, int show_command) {
  return ShellMain(instance, previous_instance, command_line, show_command);
}
