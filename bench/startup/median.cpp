#include "median.h"

#include <algorithm>

// Sorts its own copy, then takes the middle.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  if (values.size() % 2 == 1) return values[middle];
  // For {1, 3, 5, 7}, middle is 2, giving (3 + 5) / 2 = 4.
  return (values[middle - 1] + values[middle]) / 2;
}
