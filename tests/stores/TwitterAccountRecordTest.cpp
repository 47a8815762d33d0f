/*
 * Tests how one Twitter account is turned into the bytes of a stored record and read back. A
 * record is seven text fields, each followed by ";;". The pin is never stored. The last field
 * holds "1" when the password prompt is skipped. The text is scrambled under the built-in key and
 * written as UTF-16 units, low byte first. StoredRecord builds such bytes straight from record
 * text. This lets the tests feed the decoder shapes that the encoder never writes.
 */
#include "TwitterAccountRecord.h"
#include "PrivateRegistry.h"
#include "ScrambleKey.h"
#include "TwitterAccountScramble.h"

#include <gtest/gtest.h>

namespace {

// A stored record holding exactly this text, as the store would scramble it.
std::vector<uint8_t> StoredRecord(std::u16string text) {
    // Scrambles the copy in place. Each unit is then split little-endian, so a unit 0xD55C is
    // written as 0x5C, then 0xD5.
    ScrambleTwitterRecord(text, ScrambleKey());
    std::vector<uint8_t> bytes;
    for (char16_t unit : text) {
        bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<uint8_t>(unit >> 8));
    }
    return bytes;
}

TwitterAccount Sample() {
    return {u"alice", u"secret", u"tok", u"sec", u"", u"pub", u"pubpw", true};
}

using TwitterAccountRecordTest = PrivateRegistryTest;

// Covers non-ASCII text, a surrogate pair, empty fields and both values of the flag. The pin is
// the only field the decoded account must lose.
TEST_F(TwitterAccountRecordTest, RoundTripKeepsStoredFieldsAndDropsThePin) {
    const TwitterAccount accounts[] = {
        {u"\uD55C\uAE00\uC774\uB984", u"p\u00E4ss\U0001F600word", u"123-abc", u"s\u00E9cret",
         u"4711", u"\uC0AC\uC6A9\uC790", u"\u00FC\u00DF", true},
        {u"bob", u"hunter22", u"key", u"secret", u"", u"", u"", false},
        {u"x", u"y", u"z", u"w", u"999", u"id", u"", true},
    };
    for (const TwitterAccount& account : accounts) {
        const std::vector<uint8_t> bytes = EncodeTwitterAccount(account);
        TwitterAccount decoded;
        ASSERT_EQ(DecodeTwitterAccount(bytes.data(), bytes.size(), decoded), 0);
        TwitterAccount expected = account;
        expected.pin.clear();
        EXPECT_EQ(decoded, expected);
    }
}

// Records stored today must stay readable: the bytes of one record under the built-in key,
// computed independently of this code.
TEST_F(TwitterAccountRecordTest, StoredFormatIsStable) {
    // The record text here is 21 units: seven one-unit fields, each followed by ";;". That gives
    // the 42 bytes below.
    const TwitterAccount account{u"\uD55C", u"b", u"c", u"d", u"", u"e", u"f", true};
    const std::vector<uint8_t> stored = {
        0x26, 0x86, 0x68, 0x7A, 0x41, 0x53, 0x31, 0x7A, 0x41, 0x53, 0x68, 0x7A, 0x19, 0x53,
        0x68, 0x7A, 0x41, 0x53, 0x37, 0x7A, 0x41, 0x53, 0x68, 0x7A, 0x1F, 0x53, 0x68, 0x7A,
        0x41, 0x53, 0x35, 0x7A, 0x41, 0x53, 0x68, 0x7A, 0x4B, 0x53, 0x68, 0x7A, 0x41, 0x53};
    EXPECT_EQ(EncodeTwitterAccount(account), stored);
    TwitterAccount decoded;
    ASSERT_EQ(DecodeTwitterAccount(stored.data(), stored.size(), decoded), 0);
    EXPECT_EQ(decoded, account);
}

// Record text is split at each ";;". The fields are, in order: name, password, key, secret, the
// two publishing fields and the flag. A record with six terminated fields still decodes, and the
// flag reads as false.
TEST_F(TwitterAccountRecordTest, ReadsFieldsOfHandWrittenRecords) {
    struct Case {
        std::u16string text;
        TwitterAccount expected;
    };
    const Case cases[] = {
        {u"n;;p;;k;;s;;;;;;1;;", {u"n", u"p", u"k", u"s", u"", u"", u"", true}},
        {u"n;;p;;k;;s;;;;;;;;", {u"n", u"p", u"k", u"s", u"", u"", u"", false}},
        // No escaping: the rest of a password holding ";;" shifts into the next fields.
        {u"n;;a;;b;;k;;s;;;;;;;;", {u"n", u"a", u"b", u"k", u"", u"s", u"", false}},
        // Only a written "1" skips the password prompt, never a damaged tail.
        {u"n;;p;;k;;s;;u;;w;;", {u"n", u"p", u"k", u"s", u"", u"u", u"w", false}},
        {u"n;;p;;k;;s;;u;;w;;x;;", {u"n", u"p", u"k", u"s", u"", u"u", u"w", false}},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = StoredRecord(c.text);
        TwitterAccount decoded;
        ASSERT_EQ(DecodeTwitterAccount(bytes.data(), bytes.size(), decoded), 0);
        EXPECT_EQ(decoded, c.expected);
    }
}

// Empty text fields leave the target's values alone. The pin is still cleared, and the flag is
// always rewritten: the empty flag field turns true into false.
TEST_F(TwitterAccountRecordTest, EmptyStoredFieldKeepsTheTargetsValueAndPinIsCleared) {
    TwitterAccount target{u"old",  u"oldpw",   u"oldkey", u"oldsecret",
                          u"1234", u"olduser", u"oldpub", true};
    const std::vector<uint8_t> bytes = StoredRecord(u"new;;;;key;;;;;;;;;;");
    ASSERT_EQ(DecodeTwitterAccount(bytes.data(), bytes.size(), target), 0);
    EXPECT_EQ(target, (TwitterAccount{u"new", u"oldpw", u"key", u"oldsecret", u"", u"olduser",
                                      u"oldpub", false}));
}

// Covers an empty buffer, a single byte, a record short by one unit, 7 bytes (three and a half
// units), junk, only five fields, and text cut at a zero unit. Each of these must return -1 and
// leave the account unchanged.
TEST_F(TwitterAccountRecordTest, DamagedRecordsFailAndLeaveTheAccountAlone) {
    const std::vector<uint8_t> good = EncodeTwitterAccount(Sample());
    const std::vector<uint8_t> truncated(good.begin(), good.end() - 2);
    const std::vector<uint8_t> cut(good.begin(), good.begin() + 7);
    const std::vector<uint8_t> garbage(64, 0xA5);
    const std::vector<uint8_t> cases[] = {
        {},
        {0x41},
        truncated,
        cut,
        garbage,
        StoredRecord(u"n;;p;;k;;s;;u;;"),
        // A zero unit ends the record text.
        StoredRecord(std::u16string(u"n;;p;;k;;s;;u\0;;w;;;;", 21)),
    };
    const TwitterAccount before{u"keep", u"me", u"", u"", u"", u"", u"", true};
    for (const std::vector<uint8_t>& bytes : cases) {
        TwitterAccount account = before;
        EXPECT_EQ(DecodeTwitterAccount(bytes.data(), bytes.size(), account), -1);
        EXPECT_EQ(account, before);
    }
}

// Units are read in byte pairs, so a lone final byte is never part of a unit.
TEST_F(TwitterAccountRecordTest, TrailingOddByteIsIgnored) {
    std::vector<uint8_t> bytes = EncodeTwitterAccount(Sample());
    bytes.push_back(0x7F);
    TwitterAccount decoded;
    ASSERT_EQ(DecodeTwitterAccount(bytes.data(), bytes.size(), decoded), 0);
    EXPECT_EQ(decoded, Sample());
}

} // namespace
