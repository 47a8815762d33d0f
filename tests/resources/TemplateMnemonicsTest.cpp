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

// A caption a dialog puts on a control of its template while it runs, from the module's
// strings: its key must be unique among the template's keys as well.
struct RunTimeCaption {
    const char* templateName;
    const char* control;
    int stringId;
};

constexpr RunTimeCaption kRunTimeCaptions[] = {
    {"431.ui", "1", 10028},      // the file dialog's OK when it inserts a picture
    {"10021.ui", "1036", 10031}, // the Facebook compose picture button, attaching
    {"10021.ui", "1036", 10032}, // and removing
};

// The text of a string ID in the module's string tables (the first line that has it).
QString StringOf(const QString& stringsFolder, int id) {
    const QDir folder(stringsFolder);
    const QString prefix = QString::number(id) + u'\t';
    for (const QString& name : folder.entryList({"*.txt"}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
            if (line.startsWith(prefix)) {
                return line.mid(prefix.size()).trimmed();
            }
        }
    }
    ADD_FAILURE() << "no string " << id << " in " << stringsFolder.toStdString();
    return {};
}

// Key -> the texts of the template that use it (texts and group titles; the window title
// has no key). `caption`, when given, replaces the text of the control it names.
std::map<QChar, std::vector<QString>> MnemonicsOf(const QString& templatePath,
                                                  const std::pair<QString, QString>& caption = {}) {
    QFile file(templatePath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << templatePath.toStdString();
    QXmlStreamReader reader(&file);
    std::map<QChar, std::vector<QString>> users;
    std::vector<QString> widgets;
    bool inLabelProperty = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"widget") {
            widgets.push_back(reader.attributes().value("name").toString());
        } else if (reader.isEndElement() && reader.name() == u"widget") {
            widgets.pop_back();
        } else if (reader.isStartElement() && reader.name() == u"property") {
            const auto name = reader.attributes().value("name");
            inLabelProperty = name == u"text" || name == u"title";
        } else if (reader.isEndElement() && reader.name() == u"property") {
            inLabelProperty = false;
        } else if (inLabelProperty && reader.isStartElement() && reader.name() == u"string") {
            QString text = reader.readElementText();
            if (!caption.first.isEmpty() && !widgets.empty() && widgets.back() == caption.first) {
                text = caption.second;
            }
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

TEST(TemplateMnemonics, CaptionsSetWhileADialogRunsKeepTheKeysUnique) {
    for (const char* language : {"ENU", "KOR"}) {
        const QString module = QStringLiteral(TAV_SOURCE_DIR "/resources/%1").arg(language);
        for (const RunTimeCaption& caption : kRunTimeCaptions) {
            const QString text = StringOf(module + "/strings", caption.stringId);
            SCOPED_TRACE(std::string(language) + "/" + caption.templateName + " \"" +
                         text.toStdString() + "\"");
            EXPECT_FALSE(MnemonicOf(text).isNull()) << "the caption has no key";
            const auto users = MnemonicsOf(module + "/dialogs/" + caption.templateName,
                                           {QString::fromLatin1(caption.control), text});
            for (const auto& [key, texts] : users) {
                EXPECT_EQ(texts.size(), 1u) << "Alt+" << QString(key).toStdString();
            }
        }
    }
}

} // namespace
