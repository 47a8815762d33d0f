// Mnemonics of every dialog template of both modules: two controls of one dialog with the
// same Alt key would only move the focus between them, so each key appears once.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include <map>
#include <string>
#include <vector>

namespace {

// The key a control's text gives, as Qt reads it: the first '&' not doubled, lower case.
QChar MnemonicOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') {
            continue;
        }
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

// Key -> the texts of the template that use it (texts and group titles; the window title
// has no key).
std::map<QChar, std::vector<QString>> MnemonicsOf(const QString& templatePath) {
    QFile file(templatePath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << templatePath.toStdString();
    QXmlStreamReader reader(&file);
    std::map<QChar, std::vector<QString>> users;
    bool inLabelProperty = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"property") {
            const auto name = reader.attributes().value("name");
            inLabelProperty = name == u"text" || name == u"title";
        } else if (reader.isEndElement() && reader.name() == u"property") {
            inLabelProperty = false;
        } else if (inLabelProperty && reader.isStartElement() && reader.name() == u"string") {
            const QString text = reader.readElementText();
            if (const QChar key = MnemonicOf(text); !key.isNull()) {
                users[key].push_back(text);
            }
        }
    }
    EXPECT_FALSE(reader.hasError()) << templatePath.toStdString();
    return users;
}

TEST(TemplateMnemonics, RuleReadsKeysTheWayQtDoes) {
    const std::pair<const char16_t*, QChar> cases[] = {
        {u"&Name", u'n'},         {u"Pass&word:", u'w'},  {u"이름 변경(&N)", u'n'},
        {u"Save && &quit", u'q'}, {u"Fish && chips", {}}, {u"Plain", {}},
        {u"Trailing &", {}},      {u"&&&x", u'x'},
    };
    for (const auto& [text, key] : cases) {
        EXPECT_EQ(MnemonicOf(QString::fromUtf16(text)), key)
            << QString::fromUtf16(text).toStdString();
    }
}

TEST(TemplateMnemonics, EachKeyOnceWithinADialogInBothLanguagesOfBothModules) {
    int templates = 0;
    for (const char* module : {"resources", "suite/TavAtlExt80/resources"}) {
        for (const char* language : {"ENU", "KOR"}) {
            const QDir folder(
                QStringLiteral(TAV_SOURCE_DIR "/%1/%2/dialogs").arg(module, language));
            for (const QString& name : folder.entryList({"*.ui"}, QDir::Files)) {
                ++templates;
                for (const auto& [key, texts] : MnemonicsOf(folder.filePath(name))) {
                    std::string shared;
                    for (const QString& text : texts) {
                        shared += " \"" + text.toStdString() + "\"";
                    }
                    EXPECT_EQ(texts.size(), 1u)
                        << module << "/" << language << "/" << name.toStdString() << ": Alt+"
                        << QString(key).toStdString() << " on" << shared;
                }
            }
        }
    }
    // The folders are where the templates live: finding none would check nothing.
    EXPECT_GT(templates, 0);
}

} // namespace
