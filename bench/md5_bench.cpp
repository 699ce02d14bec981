// The digest that signs every platform request: small requests, and a large body for scale.
#include <benchmark/benchmark.h>

#include <vector>

#include "util/md5.h"

namespace {

void Md5OfBytes(benchmark::State& state) {
    std::vector<unsigned char> bytes(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<unsigned char>(i * 31 + 7);
    }
    unsigned char digest[16];
    for (auto _ : state) {
        Md5Digest(bytes.data(), static_cast<uint32_t>(bytes.size()), digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(Md5OfBytes)->Arg(1 << 10)->Arg(1 << 20);

}  // namespace

BENCHMARK_MAIN();
