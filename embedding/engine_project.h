// The engine's inputs: where its assets, ICU data and compiled application
// code lie, which entry point it runs and with which arguments.
#ifndef QUORVELL_EMBEDDING_ENGINE_PROJECT_H_
#define QUORVELL_EMBEDDING_ENGINE_PROJECT_H_

#include <cstdint>
#include <string>
#include <vector>

struct EngineProject {
  // The three paths lie inside folder, which is used as given (a relative
  // folder is resolved by the engine against the current directory).
  explicit EngineProject(const std::wstring& folder);

  std::wstring assets_folder;
  std::wstring icu_data_file;
  std::wstring program_library;
  std::string entry_name;                    // empty: the default entry point
  std::vector<std::string> entry_arguments;  // UTF-8
  int32_t engine_option_1 = 0;
  int32_t engine_option_2 = 0;
};

#endif  // QUORVELL_EMBEDDING_ENGINE_PROJECT_H_
