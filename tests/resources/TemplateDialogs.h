#pragma once
// The dialog templates of a language module, by the files of its source folder.
#include "TavAtlTypes.h"

#include <QDir>
#include <QFileInfo>

#include <vector>

inline std::vector<UINT> TemplateIds(const char* language) {
    const QDir folder(QStringLiteral(TAV_SOURCE_DIR "/resources/%1/dialogs").arg(language));
    std::vector<UINT> ids;
    for (const QString& name : folder.entryList({"*.ui"}, QDir::Files)) {
        ids.push_back(QFileInfo(name).baseName().toUInt());
    }
    return ids;
}
