#pragma once
// Every Facebook job starter, called for the stand-in's known user: the tests that hold for
// each of them run over this table.
#include "GraphServicesFixture.h"

#include <FacebookJobStarters.h>

#include <functional>
#include <string>
#include <vector>

struct FacebookStarterCall {
    const char* name;
    std::function<GraphResult()> start;
};

// fields is read into; picture is the photo post's file.
inline std::vector<FacebookStarterCall> EveryFacebookStarter(Fields& fields,
                                                             const std::u16string& picture) {
    return {
        {"fields", [&fields] { return GetFacebookFields(kToken, fields); }},
        {"feed", [] { return PostFacebookFeed(kToken, u"text"); }},
        {"photo", [picture] { return PostFacebookPhoto(kToken, picture, u"text"); }},
    };
}
