#include "collect_entry_arguments.h"

#include <windows.h>
#include <shellapi.h>

#include <memory>

#include "wide_to_utf8.h"

namespace {

// CommandLineToArgvW hands out one LocalAlloc block holding the pointer array
// and the strings; LocalFree releases both, also when a conversion throws.
struct LocalFreeArgv {
  void operator()(LPWSTR* argv) const { LocalFree(argv); }
};

}  // namespace

std::vector<std::string> CollectEntryArguments() {
  int count = 0;
  std::unique_ptr<LPWSTR[], LocalFreeArgv> argv(
      CommandLineToArgvW(GetCommandLineW(), &count));
  if (!argv) {
    return {};
  }
  std::vector<std::string> arguments;
  // Element 0 is the program name, which the application does not get.
  for (int index = 1; index < count; ++index) {
    arguments.push_back(WideToUtf8(argv[index]));
  }
  return arguments;
}
