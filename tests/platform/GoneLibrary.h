#pragma once
// A library the program was built against but that is not installed.
__attribute__((visibility("default"))) int GoneFunction();
