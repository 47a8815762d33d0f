#include "TwitterServicesFixture.h"

#include <TwitterJobStarters.h>

#include <gmock/gmock.h>

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class TwitterJobStartersTest : public TwitterServicesTest {
protected:
    static TwitterAccount SignedInAccount() {
        TwitterAccount account;
        account.screenName = Widen(kScreenName);
        account.tokenKey = Widen(kAccessToken);
        account.tokenSecret = Widen(kTokenSecret);
        return account;
    }

    // The PIN the authorise page shows for the address the user was sent to.
    static std::u16string PinShownAt(const std::u16string& authorizeUrl) {
        const std::string page =
            Server().Control("GET", Narrow(authorizeUrl).substr(Server().Origin().size()), "");
        // 6 is the length of "<code>", so the substring runs from just after that tag up to
        // "</code>".
        const size_t start = page.find("<code>") + 6;
        return Widen(page.substr(start, page.find("</code>") - start));
    }
};

TEST_F(TwitterJobStartersTest, AuthorizePostAndFindTheProfile) {
    Server().SetState(R"({"twitter_user": {"screen_name": "newuser", "user_id": "42"}})");
    TwitterAccount account;
    account.password = u"local";
    std::u16string authorizeUrl;
    // The request step fills tokenKey and tokenSecret with a request token and builds the
    // authorize address from the origin and that token.
    ASSERT_EQ(RequestTwitterAuthorization(account, authorizeUrl), 0);
    EXPECT_FALSE(account.tokenKey.empty());
    EXPECT_FALSE(account.tokenSecret.empty());
    EXPECT_EQ(authorizeUrl,
              Widen(Server().Origin() + "/oauth/authorize?oauth_token=") + account.tokenKey);

    account.pin = PinShownAt(authorizeUrl);
    ASSERT_EQ(CompleteTwitterAuthorization(account), 0);
    EXPECT_EQ(account.screenName, u"newuser");
    EXPECT_THAT(Narrow(account.tokenKey), StartsWith("42-"));
    // Completing authorization replaces the name and tokens but keeps the local password.
    EXPECT_EQ(account.password, u"local");

    EXPECT_EQ(PostTwitterStatus(account, u"hello from a job"), 0);
    EXPECT_THAT(Server().Control("GET", "/standin/twitter/statuses", ""),
                HasSubstr("hello from a job"));

    std::u16string profileUrl;
    ASSERT_EQ(FetchTwitterProfileUrl(account, profileUrl), 0);
    EXPECT_EQ(profileUrl, Widen(Server().Origin() + "/@newuser"));
}

TEST_F(TwitterJobStartersTest, FailedAuthorizationLeavesTheAccount) {
    TwitterAccount account = SignedInAccount();
    std::u16string authorizeUrl = u"unchanged";
    Server().Fail(Broken("/oauth/request_token", "close"));
    EXPECT_EQ(RequestTwitterAuthorization(account, authorizeUrl), -1);
    // A closed connection must leave every field of the account, compared with ==, as it was.
    EXPECT_EQ(account, SignedInAccount());
    EXPECT_EQ(authorizeUrl, u"unchanged");

    ASSERT_EQ(RequestTwitterAuthorization(account, authorizeUrl), 0);
    // A second request succeeds, and the snapshot keeps its token with a bad PIN, so the failures
    // that follow can be compared against it.
    const TwitterAccount requested = [&] {
        TwitterAccount copy = account;
        copy.pin = u"0000000x"; // never a PIN the page shows
        return copy;
    }();
    account = requested;
    // Twitter answers with an error element.
    EXPECT_EQ(CompleteTwitterAuthorization(account), -1);
    EXPECT_EQ(account, requested);
    // A reply too short to hold tokens.
    Server().Fail(Answer("/oauth/access_token", 200, "Bad"));
    EXPECT_EQ(CompleteTwitterAuthorization(account), -1);
    EXPECT_EQ(account, requested);
}

TEST_F(TwitterJobStartersTest, PostingReportsAFailedTransfer) {
    Server().Fail(Broken("/statuses/update.xml", "close"));
    EXPECT_EQ(PostTwitterStatus(SignedInAccount(), u"lost"), -1);
}

TEST_F(TwitterJobStartersTest, ShortenUrlAsksTheServiceFromTwentyUnits) {
    const std::u16string nineteen = u"http://ex.com/abcde";
    // A 19-unit URL comes back unchanged without a request; at 20 units the service is asked, as
    // the next call shows.
    ASSERT_EQ(nineteen.size(), 19u);
    std::u16string shortUrl;
    EXPECT_EQ(ShortenUrl(nineteen, shortUrl), 0);
    EXPECT_EQ(shortUrl, nineteen);
    EXPECT_TRUE(Server().Journal().empty());

    EXPECT_EQ(ShortenUrl(nineteen + u"f", shortUrl), 0);
    EXPECT_THAT(Narrow(shortUrl), StartsWith(Server().Origin() + "/short/"));
    EXPECT_THAT(LastRequest().query, HasSubstr("&longUrl=http%3a%2f%2fex.com%2fabcdef&"));

    shortUrl = u"unchanged";
    // A 500 from the shortener fails the call and leaves shortUrl untouched.
    Server().Fail(Answer("/v3/shorten", 500));
    EXPECT_EQ(ShortenUrl(nineteen + u"f", shortUrl), -1);
    EXPECT_EQ(shortUrl, u"unchanged");
}

TEST_F(TwitterJobStartersTest, ProfileUrlOnlyOnSuccess) {
    std::u16string url;
    ASSERT_EQ(FetchTwitterProfileUrl(SignedInAccount(), url), 0);
    EXPECT_EQ(url, Widen(Server().Origin() + "/@abc"));

    TwitterAccount stranger = SignedInAccount();
    stranger.tokenSecret = u"wrongsecret";
    url = u"unchanged";
    EXPECT_EQ(FetchTwitterProfileUrl(stranger, url), -1);
    EXPECT_EQ(url, u"unchanged");
}

TEST_F(TwitterJobStartersTest, UploadReplacesThePathOnlyOnSuccess) {
    for (auto upload : {&UploadPictureToTwitPic, &UploadPictureToTwipl}) {
        const std::u16string picture = WritePicture("photo.gif", "GIF89a");
        std::u16string path = picture;
        ASSERT_EQ(upload(SignedInAccount(), path), 0);
        EXPECT_THAT(Narrow(path), StartsWith(Server().Origin() + "/pic/"));

        TwitterAccount stranger = SignedInAccount();
        stranger.tokenSecret = u"wrongsecret";
        path = picture;
        EXPECT_EQ(upload(stranger, path), -1);
        EXPECT_EQ(path, picture);
    }
}

} // namespace
