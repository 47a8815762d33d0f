#pragma once
// One trivial function per library: the call is all that is measured.
#define BENCH_EXPORT __attribute__((visibility("default")))

BENCH_EXPORT int LazyNext(int value);
BENCH_EXPORT int BoundNext(int value);
