// A second, independent UTF-16 to UTF-8 conversion that the fuzzer holds the
// shell's WideToUtf8 to. Written straight from the Unicode definitions of the
// two encoding forms, sharing no code with the shell or the simulated Win32.
#ifndef QUORVELL_TESTS_FUZZ_REFERENCE_UTF8_H_
#define QUORVELL_TESTS_FUZZ_REFERENCE_UTF8_H_

#include <optional>
#include <string>
#include <string_view>

// The UTF-8 form of code_units, or nullopt when they are not well-formed
// UTF-16 (a high surrogate not followed by a low one, or a low surrogate not
// preceded by a high one). Every other code unit sequence converts,
// noncharacters such as U+FFFE included: they are scalar values.
std::optional<std::string> ReferenceUtf16ToUtf8(std::u16string_view code_units);

#endif  // QUORVELL_TESTS_FUZZ_REFERENCE_UTF8_H_
