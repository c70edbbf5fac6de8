// UTF-16 <-> UTF-8 for the stand-in engine's own needs: the trace, and the
// application text that the view paints.
#ifndef QUORVELL_ENGINE_STAND_IN_TEXT_CONVERSION_H_
#define QUORVELL_ENGINE_STAND_IN_TEXT_CONVERSION_H_

#include <string>
#include <string_view>

std::string Utf8FromWide(std::wstring_view text);
std::wstring WideFromUtf8(std::string_view text);

#endif  // QUORVELL_ENGINE_STAND_IN_TEXT_CONVERSION_H_
