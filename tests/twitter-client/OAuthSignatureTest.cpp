/*
 * Pins down the OAuth 1.0 signing primitives: percent-encoding, HMAC-SHA1 with base64 output, the
 * signature base string and the sorted parameter string. The base-string test feeds its result
 * through the HMAC and the encoder to reach a known signature, so it checks the three pieces
 * working in sequence.
 */
#include <gtest/gtest.h>

#include <string>

#include "OAuthSignature.h"

namespace {

// Only letters, digits and -._~ pass through; every other byte becomes % and two upper-case hex
// digits, one triple per byte whatever its UTF-8 grouping. This includes NUL, which is kept only
// because that string is built with an explicit length of 3.
TEST(OAuthPercentEncode, EncodesEverythingOutsideTheUnreservedSet) {
    const struct {
        std::string text;
        std::string encoded;
    } cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b~c", "a%20b~c"},
        {"\xC3\xA9", "%C3%A9"},
        {"\xEA", "%EA"},
        {"=&+/%", "%3D%26%2B%2F%25"},
        {std::string("a\0b", 3), "a%00b"},
        {"\x7F\xFF", "%7F%FF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OAuthPercentEncode(c.text), c.encoded) << c.text;
    }
}

// The 80-byte keys are longer than HMAC-SHA1's 64-byte block, so these cases also cover hashing
// the key first; each expected value is the base64 of a 20-byte digest, hence 28 characters ending
// in one '='.
TEST(OAuthHmacSha1Base64, MatchesRfc2202Vectors) {
    const struct {
        std::string key;
        std::string data;
        std::string base64; // of the RFC's hex digest
    } cases[] = {
        {std::string(20, '\x0b'), "Hi There", "thcxhlUFcmTii8C2+zeMjvFGvgA="},
        {"Jefe", "what do ya want for nothing?", "7/zfauXrL6LSdBbV8YTfnCWafHk="},
        {std::string(20, '\xaa'), std::string(50, '\xdd'), "El1zQrmsEc2Ro5r0iqF7T2PxddM="},
        {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "qkrl4VJy0A6VcFY3zoo7Ve1AIRI="},
        {std::string(80, '\xaa'),
         "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
         "6OmdD0UjfXhta7qnllx4CLv/GpE="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OAuthHmacSha1Base64(c.key, c.data), c.base64) << c.data;
    }
}

TEST(OAuthHmacSha1Base64, SignsTextsLongerThanFourKilobytes) {
    EXPECT_EQ(OAuthHmacSha1Base64("cs&ts", std::string(5000, 'x')), "ayGrJb2Eyl6fo6NS+tgMUfVSRtM=");
}

// The third part of the base string is the sorted parameter string encoded a second time, so its
// '=' and '&' appear as %3D and %26; the signing key is the consumer secret, '&', then the token
// secret.
TEST(OAuthSignatureBaseString, ReproducesTheRfc5849Example) {
    const OAuthParameters parameters = {
        {"oauth_consumer_key", "dpf43f3p2l4k3l03"},
        {"oauth_token", "nnpp935s01sl7vtp"},
        {"oauth_signature_method", "HMAC-SHA1"},
        {"oauth_timestamp", "137131202"},
        {"oauth_nonce", "chapoH"},
        {"file", "vacation.jpg"},
        {"size", "original"},
    };
    const std::string baseString =
        OAuthSignatureBaseString(OAuthMethod::Get, "http://photos.example.net/photos", parameters);
    EXPECT_EQ(baseString,
              "GET&http%3A%2F%2Fphotos.example.net%2Fphotos&file%3Dvacation.jpg%26oauth_consumer_"
              "key%3Ddpf43f3p2l4k3l03%26oauth_nonce%3DchapoH%26oauth_signature_method%3DHMAC-"
              "SHA1%26oauth_timestamp%3D137131202%26oauth_token%3Dnnpp935s01sl7vtp%26size%"
              "3Doriginal");
    EXPECT_EQ(
        OAuthPercentEncode(OAuthHmacSha1Base64("kd94hf93k423kf44&pfkkdhi9sl3r4s00", baseString)),
        "MdpQcU8iPSUjWoN%2FUDMsK2sui9I%3D");
}

// An OAuthMethod value outside the named ones yields an empty base string rather than some method
// name.
TEST(OAuthSignatureBaseString, PrefixesTheMethodAndRejectsUnknownOnes) {
    const OAuthParameters parameters = {{"a", "1"}};
    EXPECT_EQ(OAuthSignatureBaseString(OAuthMethod::Post, "https://h/p", parameters),
              "POST&https%3A%2F%2Fh%2Fp&a%3D1");
    EXPECT_EQ(OAuthSignatureBaseString(OAuthMethod::Delete, "https://h/p", parameters),
              "DELETE&https%3A%2F%2Fh%2Fp&a%3D1");
    EXPECT_EQ(OAuthSignatureBaseString(static_cast<OAuthMethod>(4), "https://h/p", parameters), "");
}

// Upper-case 'B' (0x42) sorts before 'a' (0x61); the separator is passed in, and true wraps each
// value in double quotes as header items need.
TEST(OAuthParameterString, SortsWholeItemsByteWise) {
    // "a!" sorts after "a" as a name, but "a!=x" sorts before "a=y" as an item.
    const OAuthParameters parameters = {{"a", "y"}, {"a!", "x"}, {"B", "z"}};
    EXPECT_EQ(OAuthParameterString(parameters, "&", false), "B=z&a!=x&a=y");
    EXPECT_EQ(OAuthParameterString(parameters, ",", true), "B=\"z\",a!=\"x\",a=\"y\"");
}

} // namespace
