#pragma once
// Input that comes through the X server as a user's keyboard and mouse give it (XTEST, sent
// by xdotool), not events handed to a widget: it meets all that a user's input meets on
// its way in (Qt's top-level window objects, event filters, shortcut handling, modality).
// Needs the xcb platform on an X server (the test folder's Xvfb). The input reaches Qt
// after a round trip through the server: wait for its effect (EventWait.h).
#include <QWidget>

#include <string>

// A left click where a user clicks the control (a check box or radio button on its box, else
// the middle): the pointer moves there, the button goes down and up.
void RealClick(const QWidget* control);

// Keys, as xdotool names them ("Escape", "space", "Return", "alt+n"), pressed and released
// in turn; they go to the window that has the X input focus.
void RealKeys(const std::string& keys);
