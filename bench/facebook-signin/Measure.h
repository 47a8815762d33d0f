#pragma once
// One measured interval of a benchmark run: wall time, CPU time of every process of the
// run (the engine's helpers included), peak RSS of them all. Printed as one JSON line.
#include "ProcessTree.h"

#include <QElapsedTimer>

#include <cstdio>

class Measure {
public:
    Measure() : cpuAtStartMs_(CpuOfProcessTreeMs()) { clock_.start(); }

    void Print() const {
        const double wallMs = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
        std::printf("{\"wall_ms\": %.1f, \"cpu_ms\": %.1f, \"rss_kb\": %ld}\n", wallMs,
                    CpuOfProcessTreeMs() - cpuAtStartMs_, PeakRssOfProcessTreeKb());
        std::fflush(stdout);
    }

private:
    QElapsedTimer clock_;
    double cpuAtStartMs_;
};
