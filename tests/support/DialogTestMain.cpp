// The main of program dialog tests (DialogTestRun.h).
#include "DialogTestRun.h"

int main(int argc, char** argv) {
    return RunDialogTests(argc, argv);
}
