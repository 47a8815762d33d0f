/*
 * Reads the string table text of a language module into ids and texts, and decodes "/uXXXX" unit
 * escapes in a loaded string. ParseStringTable splits lines, takes the number before the first tab
 * as the id and unescapes the rest with UnescapeTableText; DecodeUnitEscapes works on a finished
 * UTF-16 string on its own.
 */
#include "LanguageModule.h"
#include "TextBuffers.h"

#include <QByteArray>
#include <QList>

namespace tavbl {
namespace {

// Returns -1 for a non-digit so callers can tell it apart from a real digit value.
int HexValue(char16_t unit) {
    if (unit >= u'0' && unit <= u'9') {
        return unit - u'0';
    }
    if (unit >= u'a' && unit <= u'f') {
        return unit - u'a' + 10;
    }
    if (unit >= u'A' && unit <= u'F') {
        return unit - u'A' + 10;
    }
    return -1;
}

// Backslash escapes of the table file, so a text can hold line breaks and tabs. The text
// between escapes is copied a run at a time: a module holds thousands of texts, read at
// every launch.
QString UnescapeTableText(const QByteArray& raw) {
    QByteArray text;
    text.reserve(raw.size());
    qsizetype runStart = 0;
    // A backslash that is the last byte ends the loop and stays in the text through the final
    // append; an escape other than n, t or r yields its second byte itself, so a doubled backslash
    // gives one.
    for (qsizetype slash = raw.indexOf('\\'); slash >= 0 && slash + 1 < raw.size();
         slash = raw.indexOf('\\', runStart)) {
        text.append(raw.constData() + runStart, slash - runStart);
        const char next = raw[slash + 1];
        if (next == 'n') {
            text += '\n';
        } else if (next == 't') {
            text += '\t';
        } else if (next == 'r') {
            text += '\r';
        } else {
            text += next;
        }
        runStart = slash + 2;
    }
    text.append(raw.constData() + runStart, raw.size() - runStart);
    return QString::fromUtf8(text);
}

} // namespace

void ParseStringTable(const QByteArray& text, std::map<UINT, std::u16string>& table) {
    for (QByteArray line : text.split('\n')) {
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        if (line.isEmpty() || line.startsWith('#')) {
            continue;
        }
        const qsizetype tab = line.indexOf('\t');
        // A line with no tab, or with a tab first and so no id, is skipped.
        if (tab <= 0) {
            continue;
        }
        bool isNumber = false;
        const UINT id = line.left(tab).trimmed().toUInt(&isNumber);
        if (!isNumber) {
            continue;
        }
        // emplace keeps the first text of an id that appears twice and drops the later ones.
        table.emplace(id, ToU16(UnescapeTableText(line.mid(tab + 1))));
    }
}

std::u16string DecodeUnitEscapes(std::u16string_view text) {
    std::u16string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // All four digits must lie inside the text: "/u0041" (six units) becomes 'A', while a
        // shorter or non-hex tail is copied unchanged.
        const bool escapeHead =
            text[i] == u'/' && i + 5 < text.size() && (text[i + 1] == u'u' || text[i + 1] == u'U');
        if (escapeHead) {
            int value = 0;
            bool isHex = true;
            for (size_t k = i + 2; k < i + 6 && isHex; ++k) {
                const int digit = HexValue(text[k]);
                isHex = digit >= 0;
                value = value * 16 + digit;
            }
            if (isHex) {
                decoded += static_cast<char16_t>(value);
                i += 5;
                continue;
            }
        }
        decoded += text[i];
    }
    return decoded;
}

} // namespace tavbl
