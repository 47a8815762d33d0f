// A menu of a language module, loaded through the framework and walked like the file
// dialog's view menu is.
#include "FuzzInput.h"
#include "ModuleImage.h"
#include "TavAtlExt.h"
#include "TavBL.h"

#include <cstdlib>

namespace {

constexpr UINT kMenuId = 1;
constexpr UINT kPopupItem = static_cast<UINT>(-1);

// Every item of the menu and its popups, `depth` levels at most (a popup is its own).
void Walk(HMENU menu, int depth) {
    const int count = GetMenuItemCount(menu);
    fuzz::Require(count >= 0, "a loaded menu has a count");
    for (int position = 0; position < count; ++position) {
        const UINT id = GetMenuItemID(menu, position);
        const HMENU popup = GetSubMenu(menu, position);
        fuzz::Require((id == kPopupItem) == (popup != 0), "popups and items are told apart");
        if (popup != 0 && depth > 0) {
            Walk(popup, depth - 1);
        } else if (id != kPopupItem && id != 0) {
            CheckMenuItem(menu, id, MF_CHECKED);
            EnableMenuItem(menu, id, MF_GRAYED);
            GetMenuState(menu, id, MF_BYCOMMAND);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string oneByteModule = fuzz::ReadWholeFile(TAV_FUZZ_ONE_BYTE_MODULE);
    fuzz::Require(!oneByteModule.empty(), "the menu module was built");
    const std::string path =
        fuzz::WriteModule(fuzz::ModuleWithContent(oneByteModule, fuzz::BytesOf(data, size)));
    std::u16string widePath(path.begin(), path.end());
    const HINSTANCE module = TavLoadLibrary(widePath.c_str());
    fuzz::Require(module != nullptr, "the module loads");
    if (const HMENU menu = TavLoadMenu(module, kMenuId)) {
        Walk(menu, 64);
        DestroyMenu(menu);
    }
    TavFreeLibrary(module);
    return 0;
}
