#pragma once
// Runs program dialog tests on real widgets of the offscreen platform, with the English
// language module as the resource instance, as start-up leaves it. The `main` of
// tav_dialog_test_support is this alone; a test with a main of its own calls it last.
int RunDialogTests(int argc, char** argv);
