// With the suite's language Korean, what Qt writes itself on the framework's windows is
// Korean too, not Qt's built-in English. Each test runs in a process of its own, so the
// language set before its first window is the one the framework takes.
#include "FileDialogFixture.h"
#include "ScreenReaderChecks.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace {

constexpr DWORD kKorean = 1042;

class KoreanInterface : public TempHomeTest {
protected:
    void SetUp() override {
        TempHomeTest::SetUp();
        ASSERT_TRUE(CTavRegistry(TavGetRegPath(TAV_REGPATH_SUITE_LANGUAGE), HKEY_CURRENT_USER, 0)
                        .WriteDwordValue(nullptr, u"LCID", kKorean));
    }
};

TEST_F(KoreanInterface, MessageBoxButtonsAreKorean) {
    struct Case {
        UINT type;
        std::vector<QString> buttons;
    };
    const Case cases[] = {
        {MB_OK, {QStringLiteral("확인")}},
        {MB_YESNO, {QStringLiteral("예(&Y)"), QStringLiteral("아니요(&N)")}},
        {MB_OKCANCEL, {QStringLiteral("확인"), QStringLiteral("취소")}},
    };
    for (const Case& c : cases) {
        MessageBoxSeen seen;
        AnswerNextBox(kCloseWithEscape, seen);
        TavMessageBox(0, u"계정이 없습니다.", nullptr, c.type, 0);
        ASSERT_TRUE(seen.shown);
        std::vector<QString> shown = seen.buttonTexts;
        std::vector<QString> expected = c.buttons;
        std::sort(shown.begin(), shown.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected) << c.type;
    }
}

TEST_F(KoreanInterface, FileListHeadingsAreKorean) {
    TestFileDialog dialog(u"모든 파일 (*.*)|*.*||", "KOR");
    RunModal(dialog, [](DialogUser& user) {
        const QStringList headings = ColumnHeadings(user);
        ASSERT_FALSE(headings.isEmpty());
        EXPECT_EQ(headings.front(), QStringLiteral("이름"));
        // The framework's own names are Korean too.
        EXPECT_EQ(AccessibleText(FocusTarget(user.Control(IDC_FD_LIST)), QAccessible::Name),
                  QStringLiteral("파일 목록"));
        EXPECT_TRUE(ScreenReaderFaults(user.Window()).empty());
        for (const QString& heading : headings) {
            EXPECT_FALSE(heading.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
                << heading.toStdString();
        }
    });
}

} // namespace
