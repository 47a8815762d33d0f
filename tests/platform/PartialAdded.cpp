/*
 * The newer build's extra export, which returns its argument plus 2.
 */
#include "PartialLibrary.h"

int PartialAdded(int value) {
    return value + 2;
}
