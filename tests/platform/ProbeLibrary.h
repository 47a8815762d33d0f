#pragma once
// A small library that exercises every way arguments reach a function.
#include <immintrin.h>

#include <cstddef>
#include <string>

#define PROBE_EXPORT __attribute__((visibility("default")))

// More integer and floating arguments than there are registers: the rest go on the stack.
struct ProbeArguments {
    long integers[7];
    double doubles[9];
    float single;
};
PROBE_EXPORT void ProbeRecord(ProbeArguments* out, long i1, long i2, long i3, long i4, long i5,
                              long i6, long i7, double d1, double d2, double d3, double d4,
                              double d5, double d6, double d7, double d8, float f, double d9);

// Eight 256-bit vectors fill ymm0-ymm7.
PROBE_EXPORT void ProbeRecordVectors(float* out, __m256 v1, __m256 v2, __m256 v3, __m256 v4,
                                     __m256 v5, __m256 v6, __m256 v7, __m256 v8);

// Variadic: %al carries the number of vector registers used.
PROBE_EXPORT int ProbeFormat(char* out, std::size_t size, const char* format, ...);

// Returned in memory through a hidden pointer argument.
struct ProbeBox {
    double left;
    double top;
    double right;
    double bottom;
    long tag;
};
PROBE_EXPORT ProbeBox ProbeMakeBox(double left, double top, double right, double bottom, long tag);

PROBE_EXPORT std::u16string ProbeReverse(std::u16string text);

// Throws std::runtime_error(what).
PROBE_EXPORT void ProbeThrow(const char* what);

class PROBE_EXPORT CProbeCounter {
public:
    explicit CProbeCounter(int start);
    ~CProbeCounter();
    CProbeCounter(const CProbeCounter&) = delete;
    CProbeCounter& operator=(const CProbeCounter&) = delete;

    int Add(int amount);
    static int Alive();

private:
    int* value_;
};
