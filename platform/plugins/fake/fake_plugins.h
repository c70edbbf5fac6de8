// Test-side control of the host's recording fakes of the eleven plugin
// registration functions. Each fake appends
//   <function name>(<registrar>)
// to the simulation's call log, the registrar formatted as a pointer (null,
// the name given with win32sim::NamePointer, or ptr), and then returns, or
// throws when a test asked it to.
#ifndef QUORVELL_PLATFORM_PLUGINS_FAKE_FAKE_PLUGINS_H_
#define QUORVELL_PLATFORM_PLUGINS_FAKE_FAKE_PLUGINS_H_

#include <stdexcept>
#include <string>
#include <string_view>

namespace fake_plugins {

// What a fake throws; what() is the function's name.
class RegistrationFailure : public std::runtime_error {
 public:
  explicit RegistrationFailure(const std::string& function_name)
      : std::runtime_error(function_name) {}
};

// No fake throws.
void Reset();

// From now on the fake called function_name (e.g.
// "UrlLauncherWindowsRegisterWithRegistrar") throws RegistrationFailure on
// every call, after it has recorded the call. Replaces an earlier choice.
void ThrowFrom(std::string_view function_name);

}  // namespace fake_plugins

#endif  // QUORVELL_PLATFORM_PLUGINS_FAKE_FAKE_PLUGINS_H_
