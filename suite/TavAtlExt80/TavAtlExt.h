#pragma once
// Public interface of the suite's dialog framework libTavAtlExt80.so. Only functions are
// exported (the program binds them through import stubs); no variables.
#include "TavAtlControls.h"
#include "TavAtlDialog.h"
#include "TavAtlHostedWindows.h"
#include "TavAtlMenus.h"
#include "TavAtlServices.h"
#include "TavAtlTypes.h"
#include "TavAtlWindows.h"
#include "TavFileDialog.h"
#include "TavStringW.h"
