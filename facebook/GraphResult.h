#pragma once
// Outcome of one Graph API call, as the Facebook flow and dialogs read it.
#include <JobOutcome.h>

#include <string>

enum GraphResultCode {
    kGraphSuccess = 0,           // status 200
    kGraphPictureUnreadable = 1, // the picture could not be read; nothing was sent
    kGraphOAuthError = 2,        // status 400, an OAuth error not listed below
    kGraphPasswordChanged = 3,   // token invalidated because the user changed the password
    kGraphSessionMismatch = 4,   // token of a session Facebook no longer holds
    kGraphDuplicateStatus = 5,   // the same status was posted just before
    kGraphFeedLimit = 6,         // too many feed posts
    kGraphRequestError = 7,      // status 400 with another error type or no error object
    kGraphNotSent = 8,           // no reply: no connection, refused, timed out
    kGraphUnexpectedStatus = 9,  // any status other than 200 and 400
};

struct GraphResult {
    // A GraphResultCode, or kJobCancelled (JobOutcome.h) from a starter whose call the user
    // cancelled.
    int code = kGraphNotSent;
    // Codes 0 and 9: the reply body; 2 to 7: the error object's "message"; 1 and 8: empty.
    // Reply bytes become one unit each (WidenBytes), so UTF-8 text arrives byte by byte.
    std::u16string message;
};

// What GetFields reports for a field the reply does not hold.
constexpr char16_t kGraphNullData[] = u"Null_Data";
