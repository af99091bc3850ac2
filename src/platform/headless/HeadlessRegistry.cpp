// The headless registry: keys and values in memory, filled by the tests, read through the seam.
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "platform/Sys.h"
#include "platform/headless/Headless.h"

namespace vorlane {

using KeyName = std::pair<sys::RegistryRoot, std::string>;  // the path in lower case

// The object behind a registry key handle.
struct sys::RegistryKeyObject {
    // Only the name is kept, not the values, so each query looks the key up afresh and sees values
    // stored after the opening.
    KeyName name;
};

namespace {

using OpenKey = sys::RegistryKeyObject;

// The records in open are owned by it: RegistryClose or ResetRegistry deletes them.
struct RegistryState {
    std::map<KeyName, std::map<std::string, std::string>> keys;  // value names in lower case
    std::set<KeyName> denied;
    std::set<const OpenKey*> open;
};

RegistryState& R()
{
    static RegistryState r;
    return r;
}

std::string Lower(const std::string& text)
{
    std::string out = text;
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

KeyName NameOf(sys::RegistryRoot root, const std::string& key)
{
    return {root, Lower(key)};
}

// A stored path also proves its parents. With "software\app\views" stored, "software\app" exists
// because a backslash follows the match, but "software\ap" does not, since "p" follows.
bool KeyExists(const KeyName& name)
{
    const std::string& want = name.second;
    for (auto& [stored, values] : R().keys) {
        const std::string& path = stored.second;
        if (stored.first != name.first || path.compare(0, want.size(), want) != 0)
            continue;
        if (path.size() == want.size() || path[want.size()] == '\\')
            return true;
    }
    return false;
}

OpenKey* AsKey(sys::KeyHandle k)
{
    return R().open.count(k) ? k : nullptr;
}

}  // namespace

namespace sys {

bool RegistryOpenRead(RegistryRoot root, const char* subKey, KeyHandle* key)
{
    const headless::BackEndScope backEnd;
    *key = nullptr;
    const KeyName name = NameOf(root, subKey ? subKey : "");
    // Refusal and absence look the same to the caller: false and a null key. Denial covers exactly
    // the named key, not those below it.
    if (R().denied.count(name) || !KeyExists(name))
        return false;
    // The pointer owns the record until it is in the open set, so an insert that throws does not
    // leak it.
    auto opened = std::make_unique<OpenKey>(OpenKey{name});
    R().open.insert(opened.get());
    *key = opened.release();
    return true;
}

bool RegistryQueryValue(KeyHandle key, const char* valueName, void* data, std::uint32_t* size)
{
    const headless::BackEndScope backEnd;
    OpenKey* k = AsKey(key);
    if (!k)
        return false;
    // A key that exists only as the parent of a stored one opens, but has no entry here and so no
    // values.
    auto values = R().keys.find(k->name);
    if (values == R().keys.end())
        return false;
    auto value = values->second.find(Lower(valueName ? valueName : ""));
    if (value == values->second.end())
        return false;
    const std::string& bytes = value->second;
    const std::uint32_t needed = static_cast<std::uint32_t>(bytes.size());
    // Null data asks for the size alone, so a caller can allocate and query again.
    if (!data) {
        *size = needed;
        return true;
    }
    // Too small a buffer gets no bytes but learns the size: for a 6-byte value and *size of 4, the
    // result is false and *size becomes 6.
    const bool fits = needed <= *size;
    if (fits)
        std::memcpy(data, bytes.data(), bytes.size());
    *size = needed;
    return fits;
}

void RegistryClose(KeyHandle key)
{
    const headless::BackEndScope backEnd;
    // Closing a handle that is null or no longer in the open set does nothing.
    if (OpenKey* k = AsKey(key)) {
        R().open.erase(k);
        delete k;
    }
}

}  // namespace sys

namespace headless {

void SetRegistryValue(sys::RegistryRoot root, const std::string& key, const std::string& valueName,
                      const std::string& bytes)
{
    R().keys[NameOf(root, key)][Lower(valueName)] = bytes;
}

void CreateRegistryKey(sys::RegistryRoot root, const std::string& key)
{
    // The lookup itself creates the key with no values; an existing key keeps its values.
    R().keys[NameOf(root, key)];
}

void DenyRegistryKey(sys::RegistryRoot root, const std::string& key)
{
    // Checked only on opening: handles opened earlier still answer queries.
    R().denied.insert(NameOf(root, key));
}

std::size_t OpenRegistryKeys()
{
    return R().open.size();
}

// Also deletes keys still open, so a test that looks for unclosed ones must call OpenRegistryKeys
// first.
void ResetRegistry()
{
    for (const OpenKey* k : R().open)
        delete k;
    R().open.clear();
    R().keys.clear();
    R().denied.clear();
}

}  // namespace headless
}  // namespace vorlane
