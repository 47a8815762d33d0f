// Stored account records of both services, read back as the stores read them; an account
// whose fields the stores would write must come back unchanged from its own record.
#include "AccountRegistryValues.h"
#include "FacebookAccountRecord.h"
#include "FuzzInput.h"
#include "Scramble.h"
#include "ScrambleKey.h"
#include "TwitterAccountRecord.h"
#include "TwitterAccountScramble.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

bool Storable(std::initializer_list<const std::u16string*> fields) {
    for (const std::u16string* field : fields) {
        if (!StorableAccountField(*field)) {
            return false;
        }
    }
    return true;
}

void CheckTwitterRecord(const std::string& bytes) {
    TwitterAccount account;
    const auto* raw = reinterpret_cast<const uint8_t*>(bytes.data());
    if (DecodeTwitterAccount(raw, bytes.size(), account) != 0 ||
        !Storable({&account.screenName, &account.password, &account.tokenKey, &account.tokenSecret,
                   &account.publishUserId, &account.publishPassword})) {
        return;
    }
    const std::vector<uint8_t> record = EncodeTwitterAccount(account);
    TwitterAccount again;
    fuzz::Require(DecodeTwitterAccount(record.data(), record.size(), again) == 0 &&
                      again == account,
                  "a Twitter account reads back from its own record");
}

void CheckFacebookRecord(const std::string& bytes) {
    const FacebookAccount account = ParseFacebookAccount(UnscrambleText(bytes, bytes.size()));
    if (!Storable({&account.email, &account.password, &account.accessToken, &account.publishUserId,
                   &account.publishPassword})) {
        return;
    }
    const std::u16string text = SerializeFacebookAccount(account);
    std::string record;
    fuzz::Require(ScrambleText(text, static_cast<int>(text.size() + 1), record),
                  "a record text can be scrambled");
    fuzz::Require(ParseFacebookAccount(UnscrambleText(record, record.size())) == account,
                  "a Facebook account reads back from its own record");
}

void CheckTwitterScramble(const std::u16string& units, const std::u16string& key) {
    std::u16string text = units;
    UnscrambleTwitterRecord(text, key);
    ScrambleTwitterRecord(text, key);
    fuzz::Require(text == units, "scrambling undoes unscrambling");
}

const std::filesystem::path& PrivateConfigHome() {
    static const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("tav-fuzz-accounts." + std::to_string(getpid()));
    return home;
}

void RemovePrivateConfigHome() {
    std::error_code ignored;
    std::filesystem::remove_all(PrivateConfigHome(), ignored);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The scramble key is a setting: read from an empty store of our own, it is the
    // built-in key, never one of the user's settings.
    std::filesystem::create_directories(PrivateConfigHome());
    setenv("XDG_CONFIG_HOME", PrivateConfigHome().c_str(), 1);
    std::atexit(RemovePrivateConfigHome);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes = fuzz::BytesOf(data, size);
    CheckTwitterRecord(bytes);
    CheckFacebookRecord(bytes);
    // Any record under any key of the setting's length.
    const std::u16string units = fuzz::UnitsOf(data, size);
    if (units.size() > kScrambleKeyUnits) {
        CheckTwitterScramble(units.substr(kScrambleKeyUnits), units.substr(0, kScrambleKeyUnits));
    }
    return 0;
}
