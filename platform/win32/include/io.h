// The runtime's descriptor functions, simulated: calls are recorded and the
// host's real descriptors are never touched.
#ifndef QUORVELL_WIN32SIM_IO_H_
#define QUORVELL_WIN32SIM_IO_H_

#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

int _dup2(int source_descriptor, int target_descriptor);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // QUORVELL_WIN32SIM_IO_H_
