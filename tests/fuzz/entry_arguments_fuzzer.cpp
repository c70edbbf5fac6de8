// libFuzzer entry: arbitrary bytes through WideToUtf8 and
// CollectEntryArguments (see entry_arguments_property.h). A mismatch is
// printed and aborts, so libFuzzer keeps the input as a crash artifact.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "entry_arguments_property.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (auto mismatch = EntryArgumentsMismatch(data, size)) {
    std::fprintf(stderr, "%s", mismatch->c_str());
    std::abort();
  }
  return 0;
}
