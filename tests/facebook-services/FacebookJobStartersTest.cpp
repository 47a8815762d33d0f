/*
 * Calls the Facebook job starters against the fixture's Graph server. Each starter sends its call
 * and returns the result, and a failing reply comes back with its code and message whole. The
 * failure test runs every starter from EveryFacebookStarter against every canned reply, calling
 * FailNext before each call.
 */
#include "FacebookStarterCalls.h"

#include <TestText.h>

#include <gtest/gtest.h>

namespace {

class FacebookJobStartersTest : public GraphServicesTest {};

TEST_F(FacebookJobStartersTest, StartersSendTheCallAndReturnItsResult) {
    Fields fields{{u"id", u""}, {u"email", u""}};
    EXPECT_EQ(GetFacebookFields(kToken, fields).code, kGraphSuccess);
    EXPECT_EQ(fields, (Fields{{u"email", u"tester@example.com"}, {u"id", u"100000000000001"}}));
    EXPECT_EQ(LastRequest().target, "/me?fields=email,id&access_token=EAAGstandinToken0123");

    GraphResult result = PostFacebookFeed(kToken, u"from a job");
    EXPECT_EQ(result.code, kGraphSuccess);
    EXPECT_EQ(result.message, uR"({"id": "100000000000001_1"})");

    const std::u16string picture = WritePicture("p.png", "picture bytes");
    result = PostFacebookPhoto(kToken, picture, u"with a picture");
    EXPECT_EQ(result.code, kGraphSuccess);
    EXPECT_EQ(result.message, uR"({"id": "2", "post_id": "100000000000001_2"})");

    // Only the two posts show up here. Part 1 of each is the message, and part 3 of the photo post
    // is the file's bytes.
    const auto posts = ReceivedPosts();
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0][1].payload, "from a job");
    EXPECT_EQ(posts[1][1].payload, "with a picture");
    EXPECT_EQ(posts[1][3].payload, "picture bytes");
}

// Code and message come back whole: the flow's message boxes are chosen and filled from them.
TEST_F(FacebookJobStartersTest, FailuresKeepCodeAndMessage) {
    const std::u16string picture = WritePicture("p.png", "picture bytes");
    Fields fields{{u"id", u"kept"}};
    const auto starters = EveryFacebookStarter(fields, picture);
    const struct {
        std::string reply;
        int code;
        std::u16string message;
    } replies[] = {
        {"feed_limit", kGraphFeedLimit, u"(#341) Feed action request limit reached"},
        {"other_type", kGraphRequestError, u"Unsupported post request."},
        {"server_error", kGraphUnexpectedStatus, u"Internal Server Error"},
    };
    for (const auto& starter : starters) {
        for (const auto& reply : replies) {
            // FailNext comes before every call, so the three starters meet the three replies in
            // nine calls.
            FailNext(reply.reply);
            const GraphResult result = starter.start();
            EXPECT_EQ(result.code, reply.code) << starter.name << " " << reply.reply;
            EXPECT_EQ(result.message, reply.message) << starter.name << " " << reply.reply;
        }
    }
    // The fields starter failed each time, so the value it was given is left as it was.
    EXPECT_EQ(fields.at(u"id"), u"kept");

    // A file that does not exist gives kGraphPictureUnreadable with an empty message.
    const GraphResult unreadable = PostFacebookPhoto(kToken, Widen(Folder() + "/none.png"), u"x");
    EXPECT_EQ(unreadable.code, kGraphPictureUnreadable);
    EXPECT_EQ(unreadable.message, u"");
}

} // namespace
