#include "RegistryStore.h"
#include "TavBL.h"

#include <cstring>

using namespace tavbl::registry;

namespace {

struct RegistryKey {
    HKEY root = 0;
    std::u16string path;
    bool valid = false;

    std::optional<std::string> Directory(const char16_t* subKey) const {
        if (!valid)
            return std::nullopt;
        std::u16string full = path;
        if (subKey && *subKey)
            full += u'\\' + std::u16string(subKey);
        return KeyDirectory(root, full);
    }
};

RegistryKey& KeyOf(void* impl) {
    return *static_cast<RegistryKey*>(impl);
}

std::u16string NameOf(const char16_t* valueName) {
    return valueName ? std::u16string(valueName) : std::u16string();
}

bool Read(const RegistryKey& key, const char16_t* subKey, const char16_t* valueName, ValueType type,
          std::string& data) {
    const std::optional<std::string> directory = key.Directory(subKey);
    if (!directory)
        return false;
    Values values;
    LoadValues(*directory, values);
    const auto found = values.find(NameOf(valueName));
    if (found == values.end() || found->second.type != type)
        return false;
    data = found->second.data;
    return true;
}

BOOL Write(const RegistryKey& key, const char16_t* subKey, const char16_t* valueName,
           ValueType type, std::string data) {
    const std::optional<std::string> directory = key.Directory(subKey);
    if (!directory)
        return FALSE;
    const Value value{type, std::move(data)};
    return UpdateValue(*directory, NameOf(valueName), &value) ? TRUE : FALSE;
}

} // namespace

CTavRegistry::CTavRegistry(int) : impl_(new RegistryKey) {}

CTavRegistry::CTavRegistry(const char16_t* keyPath, HKEY root, int) : impl_(new RegistryKey) {
    SetRegistryKey(keyPath, root);
}

CTavRegistry::~CTavRegistry() {
    delete static_cast<RegistryKey*>(impl_);
}

BOOL CTavRegistry::SetRegistryKey(const char16_t* keyPath, HKEY root) {
    RegistryKey& key = KeyOf(impl_);
    key.root = root;
    key.path = keyPath ? keyPath : u"";
    key.valid = KeyDirectory(root, key.path).has_value();
    return key.valid ? TRUE : FALSE;
}

BOOL CTavRegistry::GetDwordValue(const char16_t* subKey, const char16_t* valueName, DWORD& value) {
    std::string data;
    if (!Read(KeyOf(impl_), subKey, valueName, ValueType::Dword, data) || data.size() != 4)
        return FALSE;
    value = 0;
    for (int k = 3; k >= 0; --k)
        value = (value << 8) | static_cast<uint8_t>(data[k]);
    return TRUE;
}

BOOL CTavRegistry::WriteDwordValue(const char16_t* subKey, const char16_t* valueName, DWORD value) {
    std::string data;
    for (int shift = 0; shift < 32; shift += 8)
        data += static_cast<char>((value >> shift) & 0xFF);
    return Write(KeyOf(impl_), subKey, valueName, ValueType::Dword, std::move(data));
}

BOOL CTavRegistry::GetBinaryValue(const char16_t* subKey, const char16_t* valueName, BYTE*& bytes,
                                  DWORD& size) {
    std::string data;
    if (!Read(KeyOf(impl_), subKey, valueName, ValueType::Binary, data))
        return FALSE;
    bytes = new BYTE[data.size()];
    std::memcpy(bytes, data.data(), data.size());
    size = static_cast<DWORD>(data.size());
    return TRUE;
}

BOOL CTavRegistry::WriteBinaryValue(const char16_t* subKey, const char16_t* valueName,
                                    const BYTE* bytes, DWORD size) {
    if (!bytes && size != 0)
        return FALSE;
    std::string data(reinterpret_cast<const char*>(bytes), bytes ? size : 0);
    return Write(KeyOf(impl_), subKey, valueName, ValueType::Binary, std::move(data));
}

BOOL CTavRegistry::GetStringValue(const char16_t* subKey, const char16_t* valueName,
                                  std::u16string& value) {
    std::string data;
    if (!Read(KeyOf(impl_), subKey, valueName, ValueType::String, data))
        return FALSE;
    value.clear();
    for (size_t i = 0; i + 1 < data.size(); i += 2)
        value += static_cast<char16_t>(static_cast<uint8_t>(data[i]) |
                                       static_cast<uint8_t>(data[i + 1]) << 8);
    return TRUE;
}

BOOL CTavRegistry::WriteStringValue(const char16_t* subKey, const char16_t* valueName,
                                    const char16_t* value) {
    std::string data;
    for (const char16_t* unit = value ? value : u""; *unit; ++unit) {
        data += static_cast<char>(*unit & 0xFF);
        data += static_cast<char>(*unit >> 8);
    }
    return Write(KeyOf(impl_), subKey, valueName, ValueType::String, std::move(data));
}

BOOL CTavRegistry::DeleteValue(const char16_t* subKey, const char16_t* valueName) {
    const std::optional<std::string> directory = KeyOf(impl_).Directory(subKey);
    return directory && UpdateValue(*directory, NameOf(valueName), nullptr) ? TRUE : FALSE;
}
