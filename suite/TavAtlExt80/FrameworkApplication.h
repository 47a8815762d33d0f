#pragma once
// The application object as the framework's windows need it.

namespace atlext {

// Creates the application when there is none and, once, installs Qt's own translations for
// the suite's language, so that what Qt writes itself (standard buttons, the file list's
// headings) reads like the rest of the dialog.
void EnsureFrameworkApplication();

} // namespace atlext
