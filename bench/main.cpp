// The one entry point of the benchmark program; each file under bench/ only registers benchmarks.

#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
