#pragma once
// The bitmaps a window shows, as they are drawn at its device pixel ratio.
#include <QStringList>

class QWidget;

struct DrawnBitmaps {
    // How many bitmaps the window shows (button icons, icons of list and tree rows).
    int shown = 0;
    // Those drawn from a pixmap of a lower device pixel ratio than the window's, that is,
    // scaled up from a smaller one: where each is and what ratio it came at.
    QStringList scaledUp;
};

DrawnBitmaps BitmapsOf(const QWidget* window);
