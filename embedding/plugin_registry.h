// What a plugin needs from the engine to introduce itself: a registrar under
// its own name.
#ifndef QUORVELL_EMBEDDING_PLUGIN_REGISTRY_H_
#define QUORVELL_EMBEDDING_PLUGIN_REGISTRY_H_

#include <string>

#include "flutter_windows.h"

namespace flutter {

class PluginRegistry {
 public:
  virtual ~PluginRegistry() = default;

  // plugin_name is UTF-8. The answer is the embedding's, possibly null.
  virtual FlutterDesktopPluginRegistrarRef RegistrarForName(
      const std::string& plugin_name) = 0;
};

}  // namespace flutter

#endif  // QUORVELL_EMBEDDING_PLUGIN_REGISTRY_H_
