/*
 * Shows the window, then sets the flag that showing clears.
 */
#include "FocusShown.h"

#include <QWidget>

namespace atlext {

void ShowWithFocusShown(QWidget* window) {
    window->show();
    window->setAttribute(Qt::WA_KeyboardFocusChange);
}

} // namespace atlext
