/*
 * The lazily bound library; its one function adds one.
 */
#include "BenchLibraries.h"

int LazyNext(int value) {
    return value + 1;
}
