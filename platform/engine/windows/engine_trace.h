// The stand-in engine's event trace. When QUORVELL_ENGINE_TRACE names a file,
// every event appends one UTF-8 line to it; the end-to-end tests read it, so
// the line formats below are stable:
//
//   engine <assets> <icu> <aot>      the three inputs, as resolved
//   arg <index> <hex>                one per entry argument; "-" when empty
//   view <width> <height>            a view controller was made
//   view-failed                      the view controller was refused
//   registrar <name>                 a registrar was asked for
//   register <name>                  a plugin's registration function ran
//   frame                            a frame was presented
//   first-frame-callback             the next-frame callback is being run
//   fonts                            the system fonts were reloaded
//   resync                           the output streams were re-bound
//   destroy                          the view controller was destroyed
//
// A registration that arrives with another plugin's registrar, or with one
// this engine never handed out, carries what it got as a third field (the
// registrar's name, "null" or "unknown"), so a mix-up cannot look right.
#ifndef QUORVELL_ENGINE_STAND_IN_ENGINE_TRACE_H_
#define QUORVELL_ENGINE_STAND_IN_ENGINE_TRACE_H_

#include <string>
#include <string_view>

void AppendToEngineTrace(std::string_view line);

// The hex field of an "arg" line: two lower-case digits per UTF-8 byte.
std::string TraceHexField(std::string_view bytes);

#endif  // QUORVELL_ENGINE_STAND_IN_ENGINE_TRACE_H_
