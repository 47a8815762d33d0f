// Every Korean text of both language modules, laid out in the dialogs' font with the fonts
// this machine has: a missing glyph is an empty box in front of the user.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextLayout>
#include <QXmlStreamReader>

#include <vector>

namespace {

// The texts of one module's string tables (each line after its ID, escapes as line breaks).
std::vector<QString> TableTexts(const QDir& strings) {
    std::vector<QString> texts;
    for (const QString& name : strings.entryList({"*.txt"}, QDir::Files)) {
        QFile file(strings.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
            const qsizetype tab = line.indexOf(u'\t');
            if (!line.startsWith(u'#') && tab > 0) {
                texts.push_back(
                    line.mid(tab + 1).replace(QStringLiteral("\\n"), QStringLiteral("\n")));
            }
        }
    }
    return texts;
}

// Every <string> of the module's dialog templates.
std::vector<QString> TemplateTexts(const QDir& dialogs) {
    std::vector<QString> texts;
    for (const QString& name : dialogs.entryList({"*.ui"}, QDir::Files)) {
        QFile file(dialogs.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QXmlStreamReader reader(&file);
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"string") {
                texts.push_back(reader.readElementText());
            }
        }
    }
    return texts;
}

// The characters of text that no font found for them can draw (glyph 0 is the empty box),
// each laid out on its own the way a label lays out the whole text.
QString MissingCharacters(const QString& text, const QFont& font) {
    QString missing;
    for (const char32_t character : text.toUcs4()) {
        const QString one = QString::fromUcs4(&character, 1);
        if (one.at(0).isSpace() || QChar::category(character) == QChar::Other_Control) {
            continue;
        }
        QTextLayout layout(one, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns()) {
            if (run.glyphIndexes().contains(0u) && !missing.contains(one)) {
                missing += one;
            }
        }
    }
    return missing;
}

TEST(KoreanGlyphs, EveryTextOfTheKoreanModulesHasItsGlyphs) {
    int argc = 1;
    char name[] = "korean_glyphs";
    char* argv[] = {name, nullptr};
    const QGuiApplication application(argc, argv);
    const QFont dialogFont = QGuiApplication::font();
    bool hangulSeen = false;
    for (const char* module : {"resources", "suite/TavAtlExt80/resources"}) {
        const QDir korean(QStringLiteral(TAV_SOURCE_DIR "/%1/KOR").arg(module));
        std::vector<QString> texts = TableTexts(QDir(korean.filePath("strings")));
        const std::vector<QString> templateTexts = TemplateTexts(QDir(korean.filePath("dialogs")));
        texts.insert(texts.end(), templateTexts.begin(), templateTexts.end());
        for (const QString& text : texts) {
            hangulSeen = hangulSeen ||
                         text.contains(QRegularExpression(QStringLiteral("[\\x{AC00}-\\x{D7A3}]")));
            EXPECT_EQ(MissingCharacters(text, dialogFont).toStdString(), "")
                << module << ": \"" << text.toStdString() << "\" in "
                << dialogFont.family().toStdString();
        }
    }
    EXPECT_TRUE(hangulSeen);
}

} // namespace
