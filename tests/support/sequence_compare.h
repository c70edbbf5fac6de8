// Compares call or message sequences and, at the first difference, prints the
// expected entry beside the actual one with the entries around them. Expected
// sequences are static const tables of strings in the tests.
//
//   EXPECT_SEQUENCE(kExpected, win32sim::CallsNamed({...}));
//   EXPECT_SUBSEQUENCE(kExpected, win32sim::MessageNamesOf(window));
//
// The macros report at the line that uses them. A helper of a test that
// compares on its caller's behalf forwards its caller's file and line to
// ExpectSequence / ExpectSubsequence.
#ifndef QUORVELL_TESTS_SUPPORT_SEQUENCE_COMPARE_H_
#define QUORVELL_TESTS_SUPPORT_SEQUENCE_COMPARE_H_

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

namespace sequence_compare {

// Any range of string-like elements: std::vector<std::string>, a built-in
// array of const char*, an initializer list.
template <typename Range>
std::vector<std::string> ToStrings(const Range& range) {
  std::vector<std::string> strings;
  for (const auto& entry : range) {
    strings.emplace_back(entry);
  }
  return strings;
}

inline void PrintEntries(std::ostringstream& out, const char* label,
                         const std::vector<std::string>& entries,
                         std::size_t from) {
  if (from >= entries.size()) {
    out << "  " << label << ": (nothing more)\n";
    return;
  }
  out << "  " << label << ":\n";
  for (std::size_t index = from; index < entries.size(); ++index) {
    out << "    [" << index << "] " << entries[index] << "\n";
  }
}

// Equal length and equal entries, in order.
inline ::testing::AssertionResult SequencesEqual(
    const std::vector<std::string>& expected,
    const std::vector<std::string>& actual) {
  const std::size_t common = std::min(expected.size(), actual.size());
  std::size_t first_difference = 0;
  while (first_difference < common &&
         expected[first_difference] == actual[first_difference]) {
    ++first_difference;
  }
  if (first_difference == expected.size() &&
      first_difference == actual.size()) {
    return ::testing::AssertionSuccess();
  }

  std::ostringstream out;
  out << "sequences differ at entry " << first_difference << " (expected "
      << expected.size() << " entries, actual " << actual.size() << ")\n";
  const std::size_t context_start =
      first_difference > 3 ? first_difference - 3 : 0;
  if (context_start > 0) {
    out << "    ... " << context_start << " equal entries\n";
  }
  for (std::size_t index = context_start; index < first_difference; ++index) {
    out << "    [" << index << "] " << expected[index] << "\n";
  }
  out << "  expected [" << first_difference << "] "
      << (first_difference < expected.size() ? expected[first_difference]
                                             : "(end of sequence)")
      << "\n";
  out << "    actual [" << first_difference << "] "
      << (first_difference < actual.size() ? actual[first_difference]
                                           : "(end of sequence)")
      << "\n";
  PrintEntries(out, "rest of expected", expected, first_difference + 1);
  PrintEntries(out, "rest of actual", actual, first_difference + 1);
  return ::testing::AssertionFailure() << out.str();
}

// Every expected entry appears in actual, in this order, others between them
// allowed. For systems that send more than the behaviour under test needs.
inline ::testing::AssertionResult IsSubsequence(
    const std::vector<std::string>& expected,
    const std::vector<std::string>& actual) {
  std::size_t position = 0;
  for (std::size_t index = 0; index < expected.size(); ++index) {
    const std::size_t searched_from = position;
    while (position < actual.size() && actual[position] != expected[index]) {
      ++position;
    }
    if (position == actual.size()) {
      std::ostringstream out;
      out << "expected entry " << index << " not found in order\n";
      for (std::size_t matched = 0; matched < index; ++matched) {
        out << "    [" << matched << "] " << expected[matched] << " (found)\n";
      }
      out << "  missing [" << index << "] " << expected[index]
          << "\n  searched actual from entry " << searched_from << "\n";
      PrintEntries(out, "actual", actual, 0);
      return ::testing::AssertionFailure() << out.str();
    }
    ++position;
  }
  return ::testing::AssertionSuccess();
}

template <typename Expected, typename Actual>
void ExpectSequence(const Expected& expected, const Actual& actual,
                    const char* file, int line) {
  ::testing::AssertionResult result =
      SequencesEqual(ToStrings(expected), ToStrings(actual));
  if (!result) {
    ADD_FAILURE_AT(file, line) << result.message();
  }
}

template <typename Expected, typename Actual>
void ExpectSubsequence(const Expected& expected, const Actual& actual,
                       const char* file, int line) {
  ::testing::AssertionResult result =
      IsSubsequence(ToStrings(expected), ToStrings(actual));
  if (!result) {
    ADD_FAILURE_AT(file, line) << result.message();
  }
}

}  // namespace sequence_compare

#define EXPECT_SEQUENCE(expected, actual) \
  ::sequence_compare::ExpectSequence((expected), (actual), __FILE__, __LINE__)
#define EXPECT_SUBSEQUENCE(expected, actual) \
  ::sequence_compare::ExpectSubsequence((expected), (actual), __FILE__, __LINE__)

#endif  // QUORVELL_TESTS_SUPPORT_SEQUENCE_COMPARE_H_
