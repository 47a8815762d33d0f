#pragma once
// The one function of each library of the loader tests' trees.
extern "C" {
int FakeBaseFunction();      // libTavBL80.so
int FakeFrameworkFunction(); // libTavAtlExt80.so
int FakePlainFunction();     // libTavLoaderPlain.so, not in the library table
}
