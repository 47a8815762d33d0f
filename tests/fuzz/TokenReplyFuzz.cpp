// The token endpoints' replies, read into the signer.
#include "FuzzInput.h"
#include "OAuthSigner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string reply = fuzz::BytesOf(data, size);
    // Each field is preset to a known value first. After the read, every field must still hold one
    // of those values or be text copied out of the reply.
    OAuthSigner signer;
    signer.SetTokenKey("key");
    signer.SetTokenSecret("secret");
    signer.SetScreenName("name");
    signer.ReadTokenReply(reply);
    for (const std::string* field :
         {&signer.GetTokenKey(), &signer.GetTokenSecret(), &signer.GetScreenName()}) {
        fuzz::Require(*field == "key" || *field == "secret" || *field == "name" ||
                          reply.find(*field) != std::string::npos,
                      "a field read is a piece of the reply");
    }
    return 0;
}
