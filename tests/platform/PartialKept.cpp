/*
 * Present in both builds of the library; returns its argument plus 1.
 */
#include "PartialLibrary.h"

int PartialKept(int value) {
    return value + 1;
}
