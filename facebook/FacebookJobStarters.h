#pragma once
// UI-thread starters of the Graph API calls. Each runs its call on a worker thread through
// TavMstBeginThread, so the wait window keeps the program painted, and returns the call's
// whole result (code and message) once it has finished; a call the user cancelled in the
// wait window gives the code kJobCancelled (JobOutcome.h).
#include "GraphResult.h"

#include <map>
#include <string>

// Reads the named fields of the signed-in user; on kGraphSuccess every entry's value is
// replaced, otherwise fields is left as it was.
GraphResult GetFacebookFields(const std::u16string& accessToken,
                              std::map<std::u16string, std::u16string>& fields);
// Posts a status message to the user's feed.
GraphResult PostFacebookFeed(const std::u16string& accessToken, const std::u16string& message);
// Posts a picture with a message; kGraphPictureUnreadable, with nothing sent, when the
// picture cannot be read.
GraphResult PostFacebookPhoto(const std::u16string& accessToken, const std::u16string& picturePath,
                              const std::u16string& message);
