// A dialog template of a language module, created by the framework as a dialog opens and
// closed again from its initialisation.
#include "FuzzInput.h"
#include "ModuleImage.h"
#include "TavAtlExt.h"
#include "TavBL.h"

#include <cstdlib>

namespace {

constexpr UINT kDialogId = 1;

// Ends as soon as it is initialised, after asking for the controls a dialog reads.
class ClosingDialog : public CTavDialogEx {
public:
    explicit ClosingDialog(HINSTANCE module) : CTavDialogEx(module, kDialogId, 0) {}

    BOOL OnInitDialog() override {
        CTavDialogEx::OnInitDialog();
        for (const int id : {IDOK, IDCANCEL, 1000, 1001}) {
            GetHDlgItem(id);
        }
        EndDialog(IDCANCEL);
        return TRUE;
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string oneByteModule = fuzz::ReadWholeFile(TAV_FUZZ_ONE_BYTE_MODULE);
    fuzz::Require(!oneByteModule.empty(), "the dialog module was built");
    const std::string path =
        fuzz::WriteModule(fuzz::ModuleWithContent(oneByteModule, fuzz::BytesOf(data, size)));
    const std::u16string widePath(path.begin(), path.end());
    const HINSTANCE module = TavLoadLibrary(widePath.c_str());
    fuzz::Require(module != nullptr, "the module loads");
    {
        ClosingDialog dialog(module);
        const INT_PTR result = dialog.DoModal();
        fuzz::Require(result == IDCANCEL || result == -1,
                      "a dialog opens and closes, or never opens");
    }
    TavFreeLibrary(module);
    return 0;
}
