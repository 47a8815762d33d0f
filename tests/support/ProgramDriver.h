#pragma once
// Whole-program tests drive the staged program on an X server like a user, with xdotool:
// windows are found by title and typed into. Every wait has a limit; a failed wait fails
// the running test and names the windows shown and a picture of the screen.
#include <string>
#include <vector>

// Standard output of a shell command line, and its non-empty lines.
std::string ShellOutput(const std::string& command);
std::vector<std::string> Lines(const std::string& text);

// A PNG of the whole screen named after the running test, in the folder the dialog
// driver saves its pictures to; its path.
std::string SaveScreen();
// The titles of the windows shown now and a picture of the screen, for a failure message.
std::string ShownTitles();

// The id of a shown window with exactly that title, other than `except`; "" when none is
// shown within the limit.
std::string WaitForWindow(const std::string& title, const std::string& except = "");
bool IsShown(const std::string& window);
// The window a dialog is shown over (WM_TRANSIENT_FOR), in decimal; "" for none.
std::string OwnerWindowOf(const std::string& window);
// Where the window is on the screen (its top-left corner and size, xwininfo's absolute
// values); all zero when it is not shown.
struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
WindowPlace PlaceOf(const std::string& window);
// The process that shows the window.
std::string ProcessOf(const std::string& window);
// Whether the process maps a file whose name starts with `name`.
bool ProcessMaps(const std::string& pid, const std::string& name);

// Keys typed into a window, as a user at the keyboard would (xdotool key names). Nothing is
// typed when the window is gone.
void PressKeys(const std::string& window, const std::string& keys);
// Plain text without quotes.
void TypeText(const std::string& window, const std::string& text);
// Presses the keys until the window closes: a button may be enabled only once the program
// has caught up, and pressing a disabled one does nothing. False when it stayed open.
bool PressUntilClosed(const std::string& window, const std::string& keys);
