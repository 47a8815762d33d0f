/*
 * A function that returns 7, in a library the tests build but leave uninstalled.
 */
#include "GoneLibrary.h"

int GoneFunction() {
    return 7;
}
