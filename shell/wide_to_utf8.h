#ifndef QUORVELL_SHELL_WIDE_TO_UTF8_H_
#define QUORVELL_SHELL_WIDE_TO_UTF8_H_

#include <string>

// The UTF-8 form of a NUL-terminated UTF-16 text. A null pointer, an empty
// text and a text that is not valid UTF-16 (an unpaired surrogate, say) all
// give the empty string: the caller cannot tell them apart, and does not need to.
std::string WideToUtf8(const wchar_t* text);

#endif  // QUORVELL_SHELL_WIDE_TO_UTF8_H_
