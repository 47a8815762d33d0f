#pragma once

// Whether the Facebook sign-in uses the English locale and application: no for a Korean
// suite language, or, when the suite language is neither Korean nor US English, for a
// Korean user locale.
bool UseEnglishFacebookLocale();
