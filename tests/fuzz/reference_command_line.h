// Builds a command line from arguments by the documented quoting rules of the
// Windows command-line split, so that the fuzzer knows which arguments the
// split must give back without a second implementation of the split itself.
#ifndef QUORVELL_TESTS_FUZZ_REFERENCE_COMMAND_LINE_H_
#define QUORVELL_TESTS_FUZZ_REFERENCE_COMMAND_LINE_H_

#include <string>
#include <vector>

// One argument in double quotes, so that spaces and tabs stay inside it:
//  - n backslashes followed by a quote are written as 2n + 1 backslashes and
//    the quote (2n give n, the odd one makes the quote literal);
//  - n backslashes at the end, before the closing quote, as 2n backslashes;
//  - every other backslash is written as it is.
std::u16string QuoteArgument(const std::u16string& argument);

// program_name (which must hold no space, tab or quote: element 0 follows
// rules of its own) followed by every argument, quoted and after one space.
std::u16string BuildCommandLine(const std::u16string& program_name,
                                const std::vector<std::u16string>& arguments);

#endif  // QUORVELL_TESTS_FUZZ_REFERENCE_COMMAND_LINE_H_
