#include "SignInPage.h"

#include "EventWait.h"

#include <QTest>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

SignInPage::SignInPage(QWidget* window) {
    EXPECT_TRUE(WaitFor([&] {
        view_ = window->findChild<QWebEngineView*>();
        return view_ != nullptr;
    })) << "no browser in the window";
}

QVariant SignInPage::Evaluate(const QString& script) {
    if (view_ == nullptr) {
        return {};
    }
    // Shared: an answer after the wait gave up must not write into a gone frame.
    auto answer = std::make_shared<std::optional<QVariant>>();
    view_->page()->runJavaScript(script, [answer](const QVariant& value) { *answer = value; });
    WaitFor([&] { return answer->has_value(); }, 10000);
    return answer->value_or(QVariant());
}

// Input reaches a page only once it has painted: the engine drops clicks and keys that come
// before its first frame. A person cannot click a form before seeing it; the script's
// sign of it is the page's first-paint entry.
bool SignInPage::WaitForElement(const QString& id) {
    const QString script = QStringLiteral("document.readyState === 'complete' && "
                                          "document.getElementById('%1') !== null && "
                                          "performance.getEntriesByType('paint').length > 0")
                               .arg(id);
    return WaitFor([&] { return Evaluate(script).toBool(); });
}

void SignInPage::Click(const QString& id) {
    const QVariantList centre =
        Evaluate(QStringLiteral("(() => { const r = document.getElementById('%1')"
                                ".getBoundingClientRect(); return [r.left + r.width / 2, "
                                "r.top + r.height / 2]; })()")
                     .arg(id))
            .toList();
    ASSERT_EQ(centre.size(), 2) << "no element " << id.toStdString();
    const QPoint point(static_cast<int>(centre[0].toDouble()),
                       static_cast<int>(centre[1].toDouble()));
    QTest::mouseClick(view_->focusProxy(), Qt::LeftButton, Qt::NoModifier, point);
}

void SignInPage::Type(const QString& fieldId, const QString& text) {
    Click(fieldId);
    const QString focused = QStringLiteral("document.activeElement && "
                                           "document.activeElement.id === '%1'")
                                .arg(fieldId);
    ASSERT_TRUE(WaitFor([&] { return Evaluate(focused).toBool(); }, 10000))
        << fieldId.toStdString() << " did not take the focus";
    QTest::keyClicks(view_->focusProxy(), text);
    const QString value = QStringLiteral("document.getElementById('%1').value").arg(fieldId);
    EXPECT_TRUE(WaitFor([&] { return Evaluate(value).toString() == text; }, 10000))
        << fieldId.toStdString() << " shows " << Evaluate(value).toString().toStdString();
}

QString SignInPage::TextOf(const QString& id) {
    return Evaluate(QStringLiteral("(() => { const e = document.getElementById('%1'); "
                                   "return e ? e.textContent : ''; })()")
                        .arg(id))
        .toString();
}
