/*
 * Reads texts and bitmaps from the framework's language module and fills the first printf-style
 * placeholder of a text.
 */
#include "FrameworkTexts.h"
#include "BitmapData.h"
#include "TavAtlServices.h"
#include "TavBL.h"

#include <QColor>
#include <QRegularExpression>

namespace atlext {

QString FrameworkText(UINT id) {
    return QString::fromStdU16String(
        TavLoadResourceString(TavGetAtlExtModuleResourceInstance(), id));
}

ModuleImage FrameworkBitmap(UINT id) {
    static const QColor transparent(0xC0, 0xC0, 0xC0);
    return ModuleBitmap(TavGetAtlExtModuleResourceInstance(), id, &transparent);
}

QString Substitute(QString text, const QString& value) {
    // Only the first match is replaced: "Copy %s to %s" with "a" gives "Copy a to %s".
    static const QRegularExpression placeholder(QStringLiteral("%[sd]"));
    const QRegularExpressionMatch match = placeholder.match(text);
    if (match.hasMatch()) {
        text.replace(match.capturedStart(), match.capturedLength(), value);
    }
    return text;
}

} // namespace atlext
