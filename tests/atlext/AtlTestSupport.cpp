/*
 * Holds RecordingDialog's helpers: running the whenShown callback once the dialog's window is
 * active, and filtering the recorded messages by message or by control id.
 */
#include "AtlTestSupport.h"

#include <gtest/gtest.h>

#include <QTest>

void RecordingDialog::RunWhenShown() {
    QWidget* window = WidgetOf(GetHWnd());
    window->activateWindow();
    // Key and mouse input from the callback reaches only an active window, so it waits for that
    // first.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    whenShown(*this);
}

std::vector<WORD> RecordingDialog::CommandCodes(int id) const {
    std::vector<WORD> codes;
    for (const RecordedMessage& record : messages)
        if (record.message == WM_COMMAND && LOWORD(record.wParam) == id)
            codes.push_back(HIWORD(record.wParam));
    return codes;
}

std::vector<RecordedMessage> RecordingDialog::Messages(UINT message) const {
    std::vector<RecordedMessage> found;
    for (const RecordedMessage& record : messages)
        if (record.message == message)
            found.push_back(record);
    return found;
}
