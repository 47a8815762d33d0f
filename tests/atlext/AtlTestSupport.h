#pragma once
// Shared pieces of the dialog framework tests: the test language module, a recording
// dialog and helpers that act on a running modal dialog.
#include "DialogDriver.h"
#include "TavAtlExt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

constexpr UINT kTestDialog = 900;
constexpr UINT kTestBitmap = 902;
constexpr UINT kTestMenu = 903;
constexpr UINT kTextString = 100;
constexpr UINT kCaptionString = 101;

// Loaded once by the test main.
HINSTANCE TestModule();

template <typename Widget = QWidget> Widget* WidgetOf(HWND window) {
    return dynamic_cast<Widget*>(static_cast<QWidget*>(TavAtlWidgetFromHandle(window)));
}

struct RecordedMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    NMLISTVIEW notify; // copy of the record of WM_NOTIFY
};

// Records every message and the order of the framework's calls; `whenShown` runs from
// the modal loop once the window is on screen.
class RecordingDialog : public CTavDialogEx {
public:
    explicit RecordingDialog(HWND parent = 0) : CTavDialogEx(TestModule(), kTestDialog, parent) {}

    std::vector<RecordedMessage> messages;
    std::vector<std::string> calls;
    std::function<void(RecordingDialog&)> whenShown;
    // Own handling of a message; unset or false leaves it to the framework.
    std::function<bool(UINT, WPARAM, LPARAM, LRESULT&)> handler;

    CTavStringW name;
    CTavStringW notes;
    int check = BST_UNCHECKED;
    int radio = -1;
    CHDCEdit nameEdit;
    CHDCEdit notesEdit;
    CHDCImageListListCtrl list;
    CHDCComboBox combo;

    BOOL ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                              DWORD) override {
        RecordedMessage record{message, wParam, lParam, {}};
        if (message == WM_NOTIFY)
            record.notify = *reinterpret_cast<const NMLISTVIEW*>(lParam);
        messages.push_back(record);
        return handler && handler(message, wParam, lParam, result) ? TRUE : FALSE;
    }
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, 1001, nameEdit);
        DDX_Control(pDX, 1003, notesEdit);
        DDX_Control(pDX, 1008, combo);
        DDX_Control(pDX, 1009, list);
        DDX_Text(pDX, 1001, name);
        DDX_Text(pDX, 1003, notes);
        DDX_Check(pDX, 1004, check);
        DDX_Radio(pDX, 1005, radio);
    }
    BOOL OnInitDialog() override {
        CTavDialogEx::OnInitDialog();
        calls.push_back("init");
        if (whenShown)
            QTimer::singleShot(0, [this] { RunWhenShown(); });
        return TRUE;
    }
    void OnEndDialog(INT_PTR) override { calls.push_back("end"); }
    void OnDestroy() override { calls.push_back("destroy"); }
    void PostNcDestroy() override { calls.push_back("ncdestroy"); }

    QWidget* Control(int id) const { return WidgetOf(GetHDlgItem(id)); }
    // WM_COMMAND notification codes that control `id` sent, in order.
    std::vector<WORD> CommandCodes(int id) const;
    std::vector<RecordedMessage> Messages(UINT message) const;

private:
    void RunWhenShown();
};

// Runs `body` inside a shown test dialog, then closes it with IDOK.
inline void RunInDialog(const std::function<void(RecordingDialog&)>& body) {
    RecordingDialog dialog;
    RunModal(dialog, [&](DialogUser&) {
        body(dialog);
        dialog.EndDialog(IDOK);
    });
}

// Opens a dialog and then a message box owned by `owner`, as a flow does, and checks that
// each opened with its centre on `centre` (within a window frame's width: the frame is not
// known before the window shows).
inline void ExpectDialogAndBoxCentredOn(HWND owner, QPoint centre) {
    const auto expectCentred = [&](const QRect& frame, const char* what) {
        EXPECT_TRUE(frame.isValid()) << what;
        EXPECT_LE((frame.center() - centre).manhattanLength(), 10)
            << what << " at " << frame.x() << "," << frame.y();
    };
    RecordingDialog dialog(owner);
    QRect dialogFrame;
    dialog.whenShown = [&](RecordingDialog& d) {
        dialogFrame = WidgetOf(d.GetHWnd())->frameGeometry();
        d.EndDialog(IDOK);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    expectCentred(dialogFrame, "dialog");

    QRect boxFrame;
    QTimer::singleShot(0, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            boxFrame = box->frameGeometry();
        }
    });
    MessageBoxSeen seen;
    AnswerNextBox(IDOK, seen);
    TavMessageBox(owner, u"The status was posted.", nullptr, MB_OK, 0);
    expectCentred(boxFrame, "message box");
}
