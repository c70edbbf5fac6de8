/*
 * Quotes each argument so that the Windows split gives it back unchanged, then joins the quoted
 * arguments after the program name.
 */
#include "reference_command_line.h"

#include <cstddef>

std::u16string QuoteArgument(const std::u16string& argument) {
  std::u16string quoted = u"\"";
  std::size_t pending_backslashes = 0;
  for (char16_t unit : argument) {
    // Backslashes are held back until the next unit shows whether they come before a quote: a, one
    // backslash, quote, b is written as a, three backslashes, quote, b.
    if (unit == u'\\') {
      ++pending_backslashes;
      continue;
    }
    if (unit == u'"') {
      quoted.append(2 * pending_backslashes + 1, u'\\');
    } else {
      quoted.append(pending_backslashes, u'\\');
    }
    pending_backslashes = 0;
    quoted.push_back(unit);
  }
  // Trailing backslashes are doubled so that the closing quote is not read as a literal one.
  quoted.append(2 * pending_backslashes, u'\\');
  quoted.push_back(u'"');
  return quoted;
}

std::u16string BuildCommandLine(const std::u16string& program_name,
                                const std::vector<std::u16string>& arguments) {
  std::u16string command_line = program_name;
  for (const std::u16string& argument : arguments) {
    command_line += u' ';
    command_line += QuoteArgument(argument);
  }
  return command_line;
}
