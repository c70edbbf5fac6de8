// Stand-in for video_player_win_plugin.dll: its registration function only lets
// the engine record that it ran, and with which registrar.
#include "plugin_registration_functions.h"
#include "plugin_registration_record.h"

void VideoPlayerWinPluginCApiRegisterWithRegistrar(
    FlutterDesktopPluginRegistrarRef registrar) {
  QuorvellEngineRecordPluginRegistration(registrar, "VideoPlayerWinPluginCApi");
}
