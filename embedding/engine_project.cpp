/*
 * Builds the engine's three input paths by appending fixed names to folder.
 */
#include "engine_project.h"

EngineProject::EngineProject(const std::wstring& folder)
    : assets_folder(folder + L"\\flutter_assets"),
      icu_data_file(folder + L"\\icudtl.dat"),
      program_library(folder + L"\\app.so") {}
