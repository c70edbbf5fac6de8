// The property that the fuzzer checks on every input, kept apart from the
// fuzzer's entry so that the host tests can replay the seed corpus through it
// with any compiler.
//
// The input's bytes are read as little-endian UTF-16 code units (an odd last
// byte is dropped) and used three ways:
//  1. the units up to the first NUL as a text for WideToUtf8;
//  2. the units split at every NUL as arguments, quoted into a command line by
//     the documented rules, for CollectEntryArguments;
//  3. the units up to the first NUL as the raw command line itself.
// Each result must equal the reference conversion of what the split should
// give (empty where the reference finds ill-formed UTF-16), and no array of
// the split may be left allocated.
#ifndef QUORVELL_TESTS_FUZZ_ENTRY_ARGUMENTS_PROPERTY_H_
#define QUORVELL_TESTS_FUZZ_ENTRY_ARGUMENTS_PROPERTY_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// Nullopt when the property holds; otherwise what differed, for the report.
// Resets the simulated Win32.
std::optional<std::string> EntryArgumentsMismatch(const std::uint8_t* data,
                                                  std::size_t size);

#endif  // QUORVELL_TESTS_FUZZ_ENTRY_ARGUMENTS_PROPERTY_H_
