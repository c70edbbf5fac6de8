#ifndef QUORVELL_SHELL_COLLECT_ENTRY_ARGUMENTS_H_
#define QUORVELL_SHELL_COLLECT_ENTRY_ARGUMENTS_H_

#include <string>
#include <vector>

// The process's own command-line arguments after the program name, each in
// UTF-8, in command-line order. An argument that cannot be converted keeps its
// place as an empty string; a command line that cannot be split gives no
// arguments at all.
std::vector<std::string> CollectEntryArguments();

#endif  // QUORVELL_SHELL_COLLECT_ENTRY_ARGUMENTS_H_
