#pragma once
// Public interface of the suite's base library libTavBL80.so. Only functions are
// exported (the program binds them through import stubs); no variables.
#include "TavWinTypes.h"

#include <cstdint>
#include <string>

// ---- Module record -------------------------------------------------------------------
// Third field: the program's instance; fourth: the resource instance that every dialog,
// message box, bitmap and string lookup passes on. TavInitModule fills the fourth.
struct TavModuleRecord {
    DWORD size;
    DWORD flags;
    HINSTANCE instance;
    HINSTANCE resourceInstance;
};

TAV_EXPORT BOOL TavInitModule(TavModuleRecord* record);
TAV_EXPORT void TavExitModule(TavModuleRecord* record);
// Atomically publishes a loaded language module as the record's resource instance.
TAV_EXPORT void TavSetResourceInstance(TavModuleRecord* record, HINSTANCE module);

// Creates the process's GUI application object on first use (Qt lives only in the suite
// libraries). Safe to call repeatedly from the UI thread.
TAV_EXPORT void TavEnsureGuiApplication();

// ---- Registry ------------------------------------------------------------------------
// Typed values per key path ("Software\TAV\..."), per user under $XDG_CONFIG_HOME/TAV/,
// system-wide (HKEY_LOCAL_MACHINE) under /etc/xdg/TAV/. Every write is atomic and
// merges with writes of other running instances. subKey may be null (the key itself).
class TAV_EXPORT CTavRegistry {
public:
    explicit CTavRegistry(int reserved);
    CTavRegistry(const char16_t* keyPath, HKEY root, int reserved);
    ~CTavRegistry();
    CTavRegistry(const CTavRegistry&) = delete;
    CTavRegistry& operator=(const CTavRegistry&) = delete;

    BOOL SetRegistryKey(const char16_t* keyPath, HKEY root);

    // Reads return non-zero when the value was read.
    BOOL GetDwordValue(const char16_t* subKey, const char16_t* valueName, DWORD& value);
    BOOL WriteDwordValue(const char16_t* subKey, const char16_t* valueName, DWORD value);
    // bytes is allocated with new[] by the library; the caller frees it with delete[].
    BOOL GetBinaryValue(const char16_t* subKey, const char16_t* valueName, BYTE*& bytes,
                        DWORD& size);
    BOOL WriteBinaryValue(const char16_t* subKey, const char16_t* valueName, const BYTE* bytes,
                          DWORD size);
    BOOL GetStringValue(const char16_t* subKey, const char16_t* valueName, std::u16string& value);
    BOOL WriteStringValue(const char16_t* subKey, const char16_t* valueName, const char16_t* value);
    BOOL DeleteValue(const char16_t* subKey, const char16_t* valueName);

    // Reads of the key itself (null subKey) come from one snapshot of its values, taken
    // here, until EndSnapshot: values read one by one then never mix two writes. 0 when
    // the key's file exists but cannot be read (the snapshot is then empty), 2 when part
    // of it was damaged (the snapshot holds every intact value), else 1.
    int BeginSnapshot();
    void EndSnapshot();
    // Writes and deletes of the key itself are collected until CommitWrites, which stores
    // them in one atomic write: all or none. Deleting a missing value is then no failure.
    void BeginWrites();
    BOOL CommitWrites();
    // Holds the key's lock until UnlockKey or destruction, so a read-change-write of this
    // thread is never interleaved with a write of another instance or thread (those wait).
    // This thread's own writes to the key go on as usual.
    BOOL LockKey();
    void UnlockKey();

private:
    void* impl_;
};

// ---- Registry paths by id ------------------------------------------------------------
enum TavRegPathID : int {
    TAV_REGPATH_TWITTER_ACCOUNTS = 14,
    TAV_REGPATH_FACEBOOK_ACCOUNTS = 15,
    TAV_REGPATH_SUITE_LANGUAGE = 21,
};

struct _tagRegPathInfo {
    int id;
    const char16_t* path;
};

// Paths under HKEY_CURRENT_USER, valid for the whole run; null for an unknown id.
TAV_EXPORT const char16_t* TavGetRegPath(int id);
TAV_EXPORT const char16_t* TavGetRegPath(int id, const _tagRegPathInfo* table, int rowCount);

// ---- Background work -----------------------------------------------------------------
// A job: its one virtual operation runs on a worker thread. No virtual destructor: jobs
// live on their starter's stack.
class CTavMstJob {
public:
    virtual void Run() = 0;

protected:
    ~CTavMstJob() = default;
};

// What TavMstBeginThread returns when the user cancelled the job in the wait window.
constexpr int TAV_MST_CANCELLED = 1;

// Runs job->Run() on a worker thread; the calling UI thread keeps painting and shows a
// modal wait window after a short delay. Returns after Run has finished: 0, or
// TAV_MST_CANCELLED when the user cancelled (Run saw TavMstCancelRequested and gave up).
TAV_EXPORT int TavMstBeginThread(CTavMstJob* job, int flags);
// Called from a running job (any thread): bytes done of total, for the progress bar.
TAV_EXPORT void TavMstReportProgress(uint64_t done, uint64_t total);
// Called from a running job: the request is sent, the job waits for the peer's answer.
TAV_EXPORT void TavMstReportAwaitingAnswer();
// Whether the user cancelled the running job; a job checks it and ends soon, changing nothing.
TAV_EXPORT bool TavMstCancelRequested();

// ---- Shell, files, paths -------------------------------------------------------------
constexpr int SW_SHOWNORMAL = 1;
// Opens an http or https address in the default browser; anything else is refused.
// Returns a value above 32 on success (Win32 convention), 2 when refused or failed.
TAV_EXPORT intptr_t TavShellExecute(HWND window, const char16_t* operation, const char16_t* file,
                                    const char16_t* parameters, const char16_t* directory,
                                    int show);

constexpr UINT SHGFI_DISPLAYNAME = 0x200;
constexpr UINT SHGFI_PIDL = 0x8;
struct SHFILEINFOW {
    void* hIcon;
    int iIcon;
    DWORD dwAttributes;
    char16_t szDisplayName[260];
    char16_t szTypeName[80];
};
// Here an "item id list" is a NUL-terminated UTF-16 path.
TAV_EXPORT uintptr_t TavSHGetFileInfo(const char16_t* itemIdList, DWORD attributes,
                                      SHFILEINFOW* info, UINT infoSize, UINT flags);

// "${UserData}\..." and the other folder variables to an absolute path.
TAV_EXPORT BOOL TavPathToAbsolute(const char16_t* path, char16_t* out, int outUnits);
TAV_EXPORT BOOL TavPathCreate(const char16_t* path);
// Language-specific form of a path (a localized sibling when one exists).
TAV_EXPORT BOOL TavPathToLangFilePath(const char16_t* path, char16_t* out, int outUnits, int flags);

// ---- Locale --------------------------------------------------------------------------
constexpr DWORD LOCALE_SABBREVLANGNAME = 0x3;
TAV_EXPORT DWORD TavGetUserLCID();
TAV_EXPORT int TavGetLocaleInfo(DWORD lcid, DWORD type, char16_t* buffer, int units);
TAV_EXPORT BOOL TavCheckTavsuitePackage();

// ---- Language resource modules -------------------------------------------------------
// Extension of the language module for the user interface: "KOR" or "ENU".
TAV_EXPORT BOOL TavGetResourceExt(DWORD languageId, char16_t* buffer, int units);
// Loads a language module ("TavTwitter.ENU"; relative names beside the program); falls
// back to the English module when the named one is missing. Null when none loads.
TAV_EXPORT HINSTANCE TavLoadLibrary(const char16_t* fileName);
TAV_EXPORT void TavFreeLibrary(HINSTANCE module);
// A string of the module's string table: at most 259 units, then "/uXXXX" escapes decoded.
TAV_EXPORT std::u16string TavLoadResourceString(HINSTANCE module, UINT id);
// Raw resource bytes by kind (u"DIALOG": a Designer .ui file; u"BITMAP": an image file;
// u"MENU": a menu text, see resources/README.md).
TAV_EXPORT BOOL TavFindResource(HINSTANCE module, const char16_t* kind, UINT id,
                                std::string& bytes);
// Bitmap `id` drawn for `scale` times its resolution (`<id>@<scale>x.<ext>`; scale 1 is
// the bitmap itself). FALSE when the module holds no such drawing.
TAV_EXPORT BOOL TavFindScaledBitmap(HINSTANCE module, UINT id, int scale, std::string& bytes);

// ---- Gestures (none on X11: nothing is consumed) -------------------------------------
class TAV_EXPORT CTavGestureEngine {
public:
    int OnGesture(HWND window, WPARAM wParam, LPARAM lParam, LRESULT* result);
    int OnGestureNotify(HWND window, WPARAM wParam, LPARAM lParam, LRESULT* result);
    int OnDestroy(HWND window, WPARAM wParam, LPARAM lParam, LRESULT* result);
};
TAV_EXPORT CTavGestureEngine* GetGestureEngine();
