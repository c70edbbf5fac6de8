// The host's <stdio.h> plus the two functions of the Windows runtime that the
// debug console uses. Both are simulated: they record the call and never
// touch the host's real streams.
#include_next <stdio.h>

#ifndef QUORVELL_WIN32SIM_STDIO_H_
#define QUORVELL_WIN32SIM_STDIO_H_

#ifdef __cplusplus
extern "C" {
#endif

int freopen_s(FILE** reopened, const char* file_name, const char* mode,
              FILE* stream);
int _fileno(FILE* stream);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // QUORVELL_WIN32SIM_STDIO_H_
