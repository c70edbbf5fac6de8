#ifndef QUORVELL_SHELL_ATTACH_DEBUG_CONSOLE_H_
#define QUORVELL_SHELL_ATTACH_DEBUG_CONSOLE_H_

// Gives a process started under a debugger, with no parent console to attach
// to, a console of its own and sends standard output and standard error there.
// Reports nothing: without a console the process simply runs without one.
void AttachDebugConsole();

#endif  // QUORVELL_SHELL_ATTACH_DEBUG_CONSOLE_H_
