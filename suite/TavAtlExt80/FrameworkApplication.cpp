#include "FrameworkApplication.h"

#include "TavBL.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <string_view>

namespace atlext {
namespace {

struct QtLanguage {
    std::u16string_view resourceExtension;
    QLocale::Language language;
};

// Languages whose modules we ship and whose Qt texts are not Qt's built-in English.
constexpr QtLanguage kQtLanguages[] = {
    {u"KOR", QLocale::Korean},
};

void InstallQtTranslations() {
    char16_t extension[8] = {};
    if (!TavGetResourceExt(0xFFFF, extension, 8)) {
        return;
    }
    for (const QtLanguage& row : kQtLanguages) {
        if (row.resourceExtension != extension) {
            continue;
        }
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(QLocale(row.language), QStringLiteral("qtbase"), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(translator);
        } else {
            delete translator;
        }
        return;
    }
}

} // namespace

void EnsureFrameworkApplication() {
    TavEnsureGuiApplication();
    // Once per application object: the translator is owned by it.
    static const QCoreApplication* translated = nullptr;
    if (translated != QCoreApplication::instance()) {
        translated = QCoreApplication::instance();
        InstallQtTranslations();
    }
}

} // namespace atlext
