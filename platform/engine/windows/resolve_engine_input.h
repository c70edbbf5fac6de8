// Where the engine looks for one of its inputs. A fully qualified path is
// taken as given; anything else is taken relative to the executable's own
// folder, never to the process's current folder or drive, so that starting
// the program from another folder cannot make it load that folder's code.
// Empty when the input cannot be placed (no executable folder known).
#ifndef QUORVELL_ENGINE_STAND_IN_RESOLVE_ENGINE_INPUT_H_
#define QUORVELL_ENGINE_STAND_IN_RESOLVE_ENGINE_INPUT_H_

#include <string>

std::wstring ResolveEngineInput(const std::wstring& path,
                                const std::wstring& executable_folder);

#endif  // QUORVELL_ENGINE_STAND_IN_RESOLVE_ENGINE_INPUT_H_
