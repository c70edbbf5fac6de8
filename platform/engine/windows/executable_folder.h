// The folder that holds the process's executable, without a trailing
// separator; empty when it cannot be found.
#ifndef QUORVELL_ENGINE_STAND_IN_EXECUTABLE_FOLDER_H_
#define QUORVELL_ENGINE_STAND_IN_EXECUTABLE_FOLDER_H_

#include <string>

std::wstring ExecutableFolder();

#endif  // QUORVELL_ENGINE_STAND_IN_EXECUTABLE_FOLDER_H_
