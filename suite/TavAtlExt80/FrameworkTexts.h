#pragma once
// Texts and bitmaps of the framework's own resource module used by the file dialog.
#include "BitmapData.h"
#include "TavAtlTypes.h"

#include <QString>

namespace atlext {

constexpr UINT kFolderErrorText = 20614;
constexpr UINT kFileNotFoundText = 20615;
constexpr UINT kPathTooLongText = 20616;
constexpr UINT kNewFolderText = 20617;
constexpr UINT kFavoriteNameText = 20618;
constexpr UINT kLargeIconsText = 20619;
constexpr UINT kSmallIconsText = 20620;
constexpr UINT kDesktopText = 20621;
constexpr UINT kDocumentsText = 20622;
constexpr UINT kHomeText = 20623;
constexpr UINT kNetworkDiskText = 20624;
constexpr UINT kRecentText = 20625;
constexpr UINT kNewFolderErrorText = 20626;
// Accessible names of the file list and the places bar.
constexpr UINT kFileListName = 20641;
constexpr UINT kPlacesBarName = 20642;

// Bitmaps: the navigation buttons' by their control ids, the places bar's by place type.
constexpr UINT kBackBitmap = 20501;
constexpr UINT kUpBitmap = 20502;
constexpr UINT kNewFolderBitmap = 20503;
constexpr UINT kViewMenuBitmap = 20504;
constexpr UINT kHomeBitmap = 20508;
constexpr UINT kPlaceBitmapBase = 20530;

// A bitmap of the framework's own module, its transparent colour (0xC0C0C0) left out; null
// when the module has none.
ModuleImage FrameworkBitmap(UINT id);

// The text of the framework's own module in the suite's language (empty when it has none).
QString FrameworkText(UINT id);
// Replaces the first "%s" or "%d" with value.
QString Substitute(QString text, const QString& value);

} // namespace atlext
