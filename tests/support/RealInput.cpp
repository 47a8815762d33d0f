#include "RealInput.h"

#include "ClickPoint.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

namespace {

// A bound for a hung X server, not a timing expectation.
constexpr int kXdotoolLimitMs = 20000;

// Without a window argument xdotool sends through XTEST to whatever has the focus: what a
// user's devices do (with one it would send synthetic events, which programs may treat
// differently).
void Xdotool(const QStringList& arguments) {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    if (!xdotool.waitForFinished(kXdotoolLimitMs)) {
        xdotool.kill();
        xdotool.waitForFinished();
        ADD_FAILURE() << "xdotool " << arguments.join(u' ').toStdString() << " did not end";
        return;
    }
    EXPECT_EQ(xdotool.exitCode(), 0) << "xdotool " << arguments.join(u' ').toStdString() << ": "
                                     << xdotool.readAllStandardError().toStdString();
}

} // namespace

void RealClick(const QWidget* control) {
    const QPoint point = control->mapToGlobal(ClickPoint(control));
    Xdotool({QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y()),
             QStringLiteral("click"), QStringLiteral("1")});
}

void RealKeys(const std::string& keys) {
    QStringList arguments{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30")};
    arguments += QString::fromStdString(keys).split(u' ', Qt::SkipEmptyParts);
    Xdotool(arguments);
}
