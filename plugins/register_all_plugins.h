#ifndef QUORVELL_PLUGINS_REGISTER_ALL_PLUGINS_H_
#define QUORVELL_PLUGINS_REGISTER_ALL_PLUGINS_H_

#include "plugin_registry.h"

// Hands each of the application's eleven plugins, in a fixed order, the
// registrar that the registry answers for the plugin's name. The registry must
// not be null. Nothing is caught: an exception from the registry or from a
// plugin ends the registration at that plugin.
void RegisterAllPlugins(flutter::PluginRegistry* registry);

#endif  // QUORVELL_PLUGINS_REGISTER_ALL_PLUGINS_H_
