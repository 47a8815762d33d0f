#pragma once
// The program's module record: its instance, and after start-up the resource instance
// every dialog, message box, bitmap and string lookup passes on.
#include "TavBL.h"

TavModuleRecord& ModuleRecord();

inline HINSTANCE ResourceInstance() {
    return ModuleRecord().resourceInstance;
}
