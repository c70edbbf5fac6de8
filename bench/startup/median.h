// The middle of a set of measurements: steadier than the mean on a machine
// where a few runs are slowed down by unrelated work.
#ifndef QUORVELL_BENCH_STARTUP_MEDIAN_H_
#define QUORVELL_BENCH_STARTUP_MEDIAN_H_

#include <vector>

// The middle value, or the mean of the two middle values of an even count;
// 0 for no values.
double Median(std::vector<double> values);

#endif  // QUORVELL_BENCH_STARTUP_MEDIAN_H_
