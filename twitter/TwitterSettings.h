#pragma once
// Where Twitter is reached and which application signs: the service settings
// "TwitterWebHost" / "TwitterWebScheme" (default https://twitter.com),
// "TwitterConsumerKey" and "TwitterConsumerSecret". The built-in key and secret are
// placeholders of the right form; the real application keys are configured in the settings.
#include <string>

// "scheme://host[:port]" of the web host: token endpoints, authorise page, status update.
std::string TwitterWebOrigin();
std::string TwitterConsumerKey();
std::string TwitterConsumerSecret();
// "TwitterHomePage": opened when the user's own page cannot be found (default: the web
// host's front page).
std::u16string TwitterHomePageUrl();
