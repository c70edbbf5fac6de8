// The libraries that quorvell.exe imports at load time, made load-time
// imports of the bare program as well.
#ifndef QUORVELL_BENCH_BARE_BARE_IMPORTS_H_
#define QUORVELL_BENCH_BARE_BARE_IMPORTS_H_

// References one function of each library that quorvell.exe imports and the
// bare program would not import by itself. Calls none of them.
void KeepImportsOfQuorvell();

#endif  // QUORVELL_BENCH_BARE_BARE_IMPORTS_H_
