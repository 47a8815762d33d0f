#pragma once
// Message boxes, the periodic timer of the application object and the suite-wide
// settings of the dialog framework.
#include "TavAtlTypes.h"

// Text and caption from the string table of `module`; captionId 0 gives the default
// caption (the application's name). type: MB_OK / MB_OKCANCEL / MB_YESNO / MB_YESNOCANCEL
// plus one MB_ICON*. Returns IDOK, IDCANCEL, IDYES or IDNO; after PostQuitMessage the
// box's cancel answer (IDOK for MB_OK, IDNO for MB_YESNO) without showing.
TAV_EXPORT int TavMessageBox(HWND window, HINSTANCE module, UINT textId, UINT captionId, UINT type,
                             DWORD reserved);
// caption null: the default caption.
TAV_EXPORT int TavMessageBox(HWND window, const char16_t* text, const char16_t* caption, UINT type,
                             DWORD reserved);

// A periodic callback on the UI thread. The program derives from it, so its virtual
// functions stay inline (slot order: OnTimer, destructor).
class CTavTimerHandler {
public:
    CTavTimerHandler() = default;
    CTavTimerHandler(const CTavTimerHandler&) = delete;
    CTavTimerHandler& operator=(const CTavTimerHandler&) = delete;

    // timerId: as given to PlayTimer. tick: 1 for the first call, then counting.
    // percentOfPeriod: time since the previous call (or since PlayTimer) in percent of
    // the period; calls come only once a full period has passed, so it is 100 or more.
    // The return value is not used.
    virtual int OnTimer(DWORD, DWORD, DWORD) { return 1; }
    virtual ~CTavTimerHandler() { ReleaseTimer(); }

    // Starts (or restarts) calls every periodMs milliseconds; FALSE for a zero period.
    TAV_EXPORT BOOL PlayTimer(DWORD timerId, DWORD periodMs);
    TAV_EXPORT void StopTimer();

private:
    TAV_EXPORT void ReleaseTimer();

    void* impl_ = nullptr;
};

// The framework's own language module (its bitmaps and messages) for the user's
// language, loaded on first use from beside the library; null when it cannot be loaded.
TAV_EXPORT HINSTANCE TavGetAtlExtModuleResourceInstance();

// Registry root of the host application ("Software\TAV\...") for the framework's own
// settings; kept for the whole run.
TAV_EXPORT void TavSetAtlExtAppRegistry(const char16_t* path);
TAV_EXPORT const char16_t* TavGetAtlExtAppRegistry();

class TAV_EXPORT CHThemeManager {
public:
    static void SetDefaultSkinID(int skinId);
    static int GetDefaultSkinID();
};

// The process-wide code-map manager; its flag says the program's code maps are set up.
class TAV_EXPORT CTavCodeMapInitMgr {
public:
    static CTavCodeMapInitMgr* GetCodeMapInitMgr();
    void SetInitFlag(int flag);
    int GetInitFlag() const;

private:
    CTavCodeMapInitMgr() = default;
    int flag_ = 0;
};

// The framework's process-wide object: the settings above in one place.
class TAV_EXPORT CTavObject {
public:
    static CTavObject* GetTavObject();
    const char16_t* GetAppRegistry() const;
    int GetSkinID() const;

private:
    CTavObject() = default;
};
