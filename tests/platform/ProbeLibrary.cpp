/*
 * Each probe function either hands its inputs back to the caller or throws. The values come back
 * through an out buffer, a returned box or a reversed string, so a caller can check that every
 * argument crossed the call intact. CProbeCounter keeps a process-wide count of its live
 * instances, which Alive reads.
 */
#include "ProbeLibrary.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <stdexcept>

void ProbeRecord(ProbeArguments* out, long i1, long i2, long i3, long i4, long i5, long i6, long i7,
                 double d1, double d2, double d3, double d4, double d5, double d6, double d7,
                 double d8, float f, double d9) {
    *out = {{i1, i2, i3, i4, i5, i6, i7}, {d1, d2, d3, d4, d5, d6, d7, d8, d9}, f};
}

void ProbeRecordVectors(float* out, __m256 v1, __m256 v2, __m256 v3, __m256 v4, __m256 v5,
                        __m256 v6, __m256 v7, __m256 v8) {
    // Stores the vectors one after another, eight floats each, so out must hold 64 floats.
    for (const __m256 v : {v1, v2, v3, v4, v5, v6, v7, v8}) {
        _mm256_storeu_ps(out, v);
        out += 8;
    }
}

int ProbeFormat(char* out, std::size_t size, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    // Returns vsnprintf's count, which can exceed size when the output was truncated.
    const int written = std::vsnprintf(out, size, format, arguments);
    va_end(arguments);
    return written;
}

ProbeBox ProbeMakeBox(double left, double top, double right, double bottom, long tag) {
    return {left, top, right, bottom, tag};
}

std::u16string ProbeReverse(std::u16string text) {
    std::reverse(text.begin(), text.end());
    return text;
}

void ProbeThrow(const char* what) {
    throw std::runtime_error(what);
}

namespace {
// Live CProbeCounter objects: the constructor adds one and the destructor takes one away.
std::atomic<int> alive;
}

CProbeCounter::CProbeCounter(int start) : value_(new int(start)) {
    ++alive;
}

CProbeCounter::~CProbeCounter() {
    delete value_;
    --alive;
}

int CProbeCounter::Add(int amount) {
    return *value_ += amount;
}

int CProbeCounter::Alive() {
    return alive;
}
