#pragma once
// The three Graph API calls of the program, each one synchronous request to the Graph host
// (settings "GraphApiHost", may carry ":port", and "GraphApiScheme": verified https by
// default) with the request layer's time-outs, so a dead peer gives kGraphNotSent instead
// of blocking forever. The client keeps no state between calls.
#include "GraphResult.h"

#include <map>
#include <string>

class GraphClient {
public:
    // Reads the named fields of the signed-in user. On kGraphSuccess every entry's value is
    // replaced (see ReadFields); otherwise the map is left as it was.
    GraphResult GetFields(const std::u16string& accessToken,
                          std::map<std::u16string, std::u16string>& fields);
    // Posts a status message to the user's feed.
    GraphResult PostFeed(const std::u16string& accessToken, const std::u16string& message);
    // Posts a picture with a message. kGraphPictureUnreadable, with nothing sent, when the
    // picture cannot be opened or read whole.
    GraphResult PostPhoto(const std::u16string& accessToken, const std::u16string& picturePath,
                          const std::u16string& message);
};
