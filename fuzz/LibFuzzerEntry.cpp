// libFuzzer's entry point for one target, named by EQ_FUZZ_TARGET when the fuzzer is built.
#include "targets/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return eq::fuzz::EQ_FUZZ_TARGET(data, size);
}
