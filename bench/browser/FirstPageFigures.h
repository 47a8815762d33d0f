#pragma once
// The one JSON line both sides of the browser benchmark print, in the form the runner
// (browser_bench.py) reads.
#include <cstdio>

struct FirstPageFigures {
    double startMs;
    double endMs;
    double cpuMs;
    long rssKb;
    double clockAtMs;
    double cpuTotalMs;
};

inline void PrintFirstPageFigures(const FirstPageFigures& figures) {
    std::printf("{\"start_ms\": %.1f, \"end_ms\": %.1f, \"cpu_ms\": %.1f, \"rss_kb\": %ld, "
                "\"clock_at_ms\": %.1f, \"cpu_total_ms\": %.1f}\n",
                figures.startMs, figures.endMs, figures.cpuMs, figures.rssKb, figures.clockAtMs,
                figures.cpuTotalMs);
}
