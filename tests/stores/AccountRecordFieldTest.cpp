/*
 * Checks FitsAccountRecordField against the real record formats: each sample value goes into one
 * user-typed field of a Twitter and a Facebook account, which is encoded and read back, and the
 * round trip must come back unchanged exactly when the check says the value fits.
 */
#include "AccountRecordField.h"
#include "FacebookAccountRecord.h"
#include "PrivateRegistry.h"
#include "TwitterAccountRecord.h"

#include <gtest/gtest.h>

namespace {

using AccountRecordFieldTest = PrivateRegistryTest;

// The check must agree with the stored formats: a value passes exactly when it reads back
// unchanged in every field a user types, between other filled fields.
TEST_F(AccountRecordFieldTest, AcceptsExactlyWhatBothRecordsKeep) {
    struct Case {
        std::u16string value;
        bool fits;
    };
    // A single ';' anywhere but the end passes; two adjacent ';' or a trailing one fail, as in
    // "end;", where the field's ';' meets the separator written after it.
    const Case cases[] = {
        {u"", true},      {u"secret", true},        {u"a;b", true},   {u";lead", true},
        {u"a;b;c", true}, {u"\uD55C;\uAE00", true}, {u";", false},    {u";;", false},
        {u"a;;b", false}, {u"end;", false},         {u"a;;;", false}, {u";;;lead", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value.begin(), c.value.end()));
        EXPECT_EQ(FitsAccountRecordField(c.value), c.fits);

        // The other fields stay filled, so the tested value always sits between non-empty
        // neighbours.
        const TwitterAccount twitterBase{u"name", u"pw",  u"tok",   u"sec",
                                         u"",     u"pub", u"pubpw", true};
        const FacebookAccount facebookBase{u"me@x", u"pw", u"token", u"pub", u"pubpw", true};
        for (auto field : {&TwitterAccount::password, &TwitterAccount::publishUserId,
                           &TwitterAccount::publishPassword}) {
            TwitterAccount account = twitterBase;
            account.*field = c.value;
            const std::vector<uint8_t> record = EncodeTwitterAccount(account);
            TwitterAccount read;
            // Decoding still returns 0 for a value that does not fit; the damage shows only as a
            // record unequal to the account.
            ASSERT_EQ(DecodeTwitterAccount(record.data(), record.size(), read), 0);
            EXPECT_EQ(read == account, c.fits);
        }
        for (auto field : {&FacebookAccount::password, &FacebookAccount::publishUserId,
                           &FacebookAccount::publishPassword}) {
            FacebookAccount account = facebookBase;
            account.*field = c.value;
            EXPECT_EQ(ParseFacebookAccount(SerializeFacebookAccount(account)) == account, c.fits);
        }
    }
}

} // namespace
