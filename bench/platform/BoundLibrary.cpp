/*
 * The library bound at start-up; its one function adds one.
 */
#include "BenchLibraries.h"

int BoundNext(int value) {
    return value + 1;
}
