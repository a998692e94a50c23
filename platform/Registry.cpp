/*
 * Loads settings text into a map of keys and values, serves typed reads from that copy, and merges
 * changes back into the file. A write or delete goes through Apply twice: at once on data_, so
 * later reads see it, and again in Commit, from pending_, on a freshly parsed file. Parsing and
 * formatting mirror each other, so escapes, hex digits and the hive prefix must change on both
 * sides together. Value access needs an open key first. The history functions at the end are built
 * on the public methods and leave the object with no key open.
 */
#include "platform/Registry.h"

#include "platform/SafeSave.h"
#include "platform/TextUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {

namespace {

constexpr const char* kHive = "HKEY_CURRENT_USER\\";

// Each lookup in data.keys must go through this, since the map holds lower-case ids while
// RegKey::path keeps the spelling to write out.
std::string KeyId(const std::string& path) { return LowerCase(path); }

std::string TrimSlashes(std::string path)
{
    while (!path.empty() && path.front() == '\\') path.erase(path.begin());
    while (!path.empty() && path.back() == '\\') path.pop_back();
    return path;
}

// Line breaks must be escaped because the parser works line by line: a raw one would split the
// value in two. Doubling the backslash keeps a text such as C:\new apart from an escaped line
// break, so ReadQuoted gets back exactly what went in.
std::string EscapeString(const std::string& s)
{
    std::string out;
    out.reserve(s.size() + 2);
    for (char c : s) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

// Reads a quoted string starting at pos (on the opening quote); pos ends after
// the closing quote. Returns false when the quote is not closed.
bool ReadQuoted(const std::string& line, std::size_t& pos, std::string& out)
{
    if (pos >= line.size() || line[pos] != '"') return false;
    ++pos;
    out.clear();
    while (pos < line.size()) {
        char c = line[pos++];
        if (c == '"') return true;
        // A backslash takes the next character with it, so an escaped quote does not end the
        // string. n and r become line breaks, any other character stands for itself. A backslash
        // at the very end of the line has nothing to escape and is kept, but the string then
        // counts as unclosed.
        if (c == '\\' && pos < line.size()) {
            char e = line[pos++];
            out += e == 'n' ? '\n' : e == 'r' ? '\r' : e;
        } else {
            out += c;
        }
    }
    return false;
}

std::vector<std::uint8_t> ParseHexBytes(const std::string& s)
{
    std::vector<std::uint8_t> bytes;
    std::stringstream in(s);
    std::string item;
    while (std::getline(in, item, ',')) {
        // Blanks and backslashes are dropped before conversion, so "0a, ff" gives 10 and 255. An
        // item with nothing left, as between two commas, adds no byte.
        item.erase(std::remove_if(item.begin(), item.end(), [](unsigned char c) { return std::isspace(c) || c == '\\'; }),
                   item.end());
        if (item.empty()) continue;
        bytes.push_back(static_cast<std::uint8_t>(std::strtoul(item.c_str(), nullptr, 16)));
    }
    return bytes;
}

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as empty text, which parses to a store without keys; this
    // is how a first run starts.
    if (!in) return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Holds an advisory lock on "<file>.lock" while the store is re-read and written.
class FileLock {
public:
    explicit FileLock(const std::string& path)
    {
        // The lock sits on a file of its own because a save renames a new file over the store: a
        // lock on the store itself would stay with the replaced file, and the next program would
        // lock a different one. The flock call waits until another holder lets go.
        fd_ = ::open((path + ".lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~FileLock()
    {
        if (fd_ >= 0) {
            ::flock(fd_, LOCK_UN);
            ::close(fd_);
        }
    }

private:
    int fd_ = -1;
};

void WriteAtomically(const std::string& path, const std::string& text)
{
    fs::path target(path);
    std::error_code ec;
    // An error here is not checked on its own: without the folder the save below fails too, and
    // that raises the exception.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string error;
    // The empty third argument means that no backup of the previous file is kept.
    if (!SaveFileSafely(path, text, {}, error)) throw RegistryError("Cannot write settings file " + path);
}

} // namespace

std::string RegistryFilePath()
{
    // A variable that is set but empty counts as unset, here and below. Without XDG_CONFIG_HOME
    // the folder is .config under HOME, and without HOME the current directory.
    if (const char* env = std::getenv("TORVANE_REGISTRY"); env && *env) return env;
    std::string base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.config";
    else
        base = ".";
    return base + "/Brevantic/registry.reg";
}

// Lines that fit no known form are skipped, not reported, so a damaged line costs only its own
// value. Commit writes the file anew from this result, so skipped lines and comments are not
// carried over.
RegistryData ParseRegistryText(const std::string& text)
{
    RegistryData data;
    RegKey* key = nullptr;
    for (std::string line : SplitLines(text)) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
        if (line.empty() || line == "REGEDIT4" || line[0] == ';') continue;
        if (line.front() == '[' && line.back() == ']') {
            std::string path = line.substr(1, line.size() - 2);
            // The hive prefix is cut off in any letter case, and a header without it is accepted
            // as well. FormatRegistryText puts it back.
            if (StartsWithNoCase(path, kHive)) path = path.substr(std::strlen(kHive));
            path = TrimSlashes(path);
            // A section that appears twice is merged into one key: the later header sets the
            // spelling, and a later value replaces an earlier one of the same name. The pointer
            // kept in key stays valid because inserting into a std::map does not move its
            // elements.
            auto& k = data.keys[KeyId(path)];
            k.path = path;
            key = &k;
            continue;
        }
        // Values before the first section header belong to no key and are dropped.
        if (!key) continue;
        RegValue v;
        std::size_t pos = 0;
        // The @ sign marks the default value, whose name is left empty; FormatRegistryText turns
        // an empty name back into @.
        if (line[0] == '@') {
            pos = 1;
        } else if (!ReadQuoted(line, pos, v.name)) {
            continue;
        }
        if (pos >= line.size() || line[pos] != '=') continue;
        ++pos;
        std::string rest = line.substr(pos);
        if (!rest.empty() && rest[0] == '"') {
            std::size_t p = 0;
            if (!ReadQuoted(rest, p, v.text)) continue;
            v.type = RegDataType::String;
        } else if (StartsWithNoCase(rest, "dword:")) {
            v.type = RegDataType::Integer;
            v.integer = static_cast<std::uint32_t>(std::strtoul(rest.c_str() + 6, nullptr, 16));
        } else if (StartsWithNoCase(rest, "hex:")) {
            v.type = RegDataType::Binary;
            v.bytes = ParseHexBytes(rest.substr(4));
        } else {
            continue;
        }
        key->values[LowerCase(v.name)] = std::move(v);
    }
    return data;
}

// Both maps are sorted by lower-case name, so equal data gives the same order of lines whatever
// the order of the writes.
std::string FormatRegistryText(const RegistryData& data)
{
    std::string out = "REGEDIT4\r\n";
    for (const auto& [id, key] : data.keys) {
        out += "\r\n[";
        out += kHive;
        out += key.path;
        out += "]\r\n";
        for (const auto& [vid, v] : key.values) {
            out += v.name.empty() ? std::string("@") : "\"" + EscapeString(v.name) + "\"";
            out += '=';
            // Sized for the longest piece: "dword:" with eight hex digits and the closing zero
            // takes 15 bytes.
            char buf[16];
            switch (v.type) {
            case RegDataType::Integer:
                std::snprintf(buf, sizeof buf, "dword:%08x", v.integer);
                out += buf;
                break;
            case RegDataType::String:
                out += "\"" + EscapeString(v.text) + "\"";
                break;
            case RegDataType::Binary:
                out += "hex:";
                for (std::size_t i = 0; i < v.bytes.size(); ++i) {
                    // The comma goes before each byte but the first, so 10 and 255 come out as
                    // hex:0a,ff.
                    std::snprintf(buf, sizeof buf, i ? ",%02x" : "%02x", v.bytes[i]);
                    out += buf;
                }
                break;
            case RegDataType::None:
                break;
            }
            out += "\r\n";
        }
    }
    return out;
}

namespace {

enum class ChangeKind { CreateKey, SetValue, RemoveValue, RemoveKey };

// The one place where a change is carried out, shared by the live copy and the replay in Commit so
// that both end alike. Removing something that is absent does nothing, which the replay needs:
// another program may have removed it already. Of value, RemoveValue uses only the name, and the
// key changes use nothing.
void Apply(RegistryData& data, const std::string& path, ChangeKind kind, const RegValue& value)
{
    const std::string id = KeyId(path);
    switch (kind) {
    case ChangeKind::CreateKey: { // create key (with its parents, so that enumeration sees them)
        std::string prefix;
        for (const auto& part : Split(path, '\\')) {
            prefix += prefix.empty() ? part : "\\" + part;
            auto& k = data.keys[KeyId(prefix)];
            // Only a new key takes the spelling given here; an existing one keeps its own. For
            // Software\Abc the loop makes software first, then software\abc.
            if (k.path.empty()) k.path = prefix;
        }
        break;
    }
    case ChangeKind::SetValue: {
        // Creating the key first gives it a path and its parents; operator[] alone would add a key
        // with an empty path, written out as the bare hive.
        Apply(data, path, ChangeKind::CreateKey, value);
        data.keys[id].values[LowerCase(value.name)] = value;
        break;
    }
    case ChangeKind::RemoveValue: {
        auto it = data.keys.find(id);
        if (it != data.keys.end()) it->second.values.erase(LowerCase(value.name));
        break;
    }
    case ChangeKind::RemoveKey: {
        // The added backslash limits the match to real subkeys: removing a\b also takes a\b\c but
        // leaves a\bc.
        const std::string sub = id + "\\";
        for (auto it = data.keys.begin(); it != data.keys.end();) {
            if (it->first == id || it->first.compare(0, sub.size(), sub) == 0)
                it = data.keys.erase(it);
            else
                ++it;
        }
        break;
    }
    }
}

} // namespace

// One recorded change, replayed on the freshly read file at commit time.
struct Registry::Change {
    ChangeKind kind;
    std::string path;
    RegValue value;
};

// With no file yet the store starts empty; nothing is created on disk until a Commit has changes
// to write.
Registry::Registry() { data_ = ParseRegistryText(ReadWholeFile(RegistryFilePath())); }

Registry::~Registry()
{
    try {
        Commit();
    } catch (...) {
        // A destructor must not throw; the failure was already unavoidable.
    }
}

// With Software\Abc open, "Def" gives Software\Abc\Def, and an empty key gives the open key itself
// once the trailing backslash is trimmed. The result has no outer backslashes, the form in which
// paths are stored.
std::string Registry::Absolute(const std::string& key) const
{
    if (!key.empty() && key[0] == '\\') return TrimSlashes(key);
    if (open_ && !current_.empty()) return TrimSlashes(current_ + "\\" + key);
    return TrimSlashes(key);
}

bool Registry::OpenKey(const std::string& key, bool canCreate)
{
    const std::string path = Absolute(key);
    if (!data_.keys.count(KeyId(path))) {
        // On failure the key that was open before stays open, so a caller must check the result
        // before reading or writing.
        if (!canCreate) return false;
        Apply(data_, path, ChangeKind::CreateKey, {});
        pending_.push_back({ChangeKind::CreateKey, path, {}});
    }
    current_ = path;
    open_ = true;
    readOnly_ = false;
    return true;
}

bool Registry::OpenKeyReadOnly(const std::string& key)
{
    if (!OpenKey(key, false)) return false;
    readOnly_ = true;
    return true;
}

// Commits before the state is cleared: if Commit throws, the key stays open and the changes stay
// pending.
void Registry::CloseKey()
{
    Commit();
    current_.clear();
    open_ = false;
    readOnly_ = false;
}

bool Registry::KeyExists(const std::string& key) const { return data_.keys.count(KeyId(Absolute(key))) > 0; }

bool Registry::ValueExists(const std::string& name) const { return Find(name) != nullptr; }

// The open key is not closed even when it is the one deleted: reads then find nothing, and a write
// creates it again with its parents.
bool Registry::DeleteKey(const std::string& key)
{
    const std::string path = Absolute(key);
    if (!data_.keys.count(KeyId(path))) return false;
    Apply(data_, path, ChangeKind::RemoveKey, {});
    pending_.push_back({ChangeKind::RemoveKey, path, {}});
    return true;
}

bool Registry::DeleteValue(const std::string& name)
{
    if (!Find(name)) return false;
    RegValue v;
    v.name = name;
    Apply(data_, current_, ChangeKind::RemoveValue, v);
    pending_.push_back({ChangeKind::RemoveValue, current_, v});
    return true;
}

std::vector<std::string> Registry::GetKeyNames() const
{
    std::vector<std::string> names;
    // With no key open the prefix is empty and the top-level keys are listed. The prefix is built
    // in lower case but its length cuts the original spelling, so LowerCase must keep the length
    // of a path.
    const std::string prefix = open_ && !current_.empty() ? KeyId(current_) + "\\" : std::string();
    for (const auto& [id, key] : data_.keys) {
        if (id.size() <= prefix.size() || id.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string rest = key.path.substr(prefix.size());
        // A backslash in the rest means a deeper level: below a, the key a\b is listed as b, while
        // a\b\c is passed over.
        if (rest.find('\\') == std::string::npos) names.push_back(rest);
    }
    return names;
}

std::vector<std::string> Registry::GetValueNames() const
{
    std::vector<std::string> names;
    auto it = data_.keys.find(KeyId(current_));
    if (!open_ || it == data_.keys.end()) return names;
    for (const auto& [id, v] : it->second.values) names.push_back(v.name);
    return names;
}

// The pointer leads into data_ and is good only until the value is removed or Commit replaces
// data_.
const RegValue* Registry::Find(const std::string& name) const
{
    if (!open_) return nullptr;
    auto it = data_.keys.find(KeyId(current_));
    if (it == data_.keys.end()) return nullptr;
    auto v = it->second.values.find(LowerCase(name));
    return v == it->second.values.end() ? nullptr : &v->second;
}

RegDataType Registry::GetDataType(const std::string& name) const
{
    const RegValue* v = Find(name);
    return v ? v->type : RegDataType::None;
}

const RegValue& Registry::Require(const std::string& name, RegDataType type) const
{
    const RegValue* v = Find(name);
    if (!v || v->type != type) throw RegistryError("Invalid data type for '" + name + "'");
    return *v;
}

std::int32_t Registry::ReadInteger(const std::string& name) const
{
    // The cast undoes the one in WriteInteger: -1 is stored as dword:ffffffff and comes back as
    // -1.
    return static_cast<std::int32_t>(Require(name, RegDataType::Integer).integer);
}

bool Registry::ReadBool(const std::string& name) const { return ReadInteger(name) != 0; }

std::string Registry::ReadString(const std::string& name) const
{
    const RegValue* v = Find(name);
    if (!v) return {};
    if (v->type != RegDataType::String) throw RegistryError("Invalid data type for '" + name + "'");
    return v->text;
}

double Registry::ReadFloat(const std::string& name) const
{
    const auto& v = Require(name, RegDataType::Binary);
    if (v.bytes.size() != sizeof(double)) throw RegistryError("Invalid data type for '" + name + "'");
    double d;
    std::memcpy(&d, v.bytes.data(), sizeof d);   // little-endian host, as the file stores it
    // Bytes that are no number (NaN, infinity) were never written as a
    // setting: read as missing, so that the caller's default applies.
    if (!std::isfinite(d)) throw RegistryError("Invalid data type for '" + name + "'");
    return d;
}

std::vector<std::uint8_t> Registry::ReadBinaryData(const std::string& name) const
{
    return Require(name, RegDataType::Binary).bytes;
}

// Common end of the typed writers. The change is applied to data_ before the value is moved into
// pending_; the other order would apply an emptied value.
void Registry::Put(RegValue value)
{
    if (!open_) throw RegistryError("Failed to set data for '" + value.name + "'");
    Apply(data_, current_, ChangeKind::SetValue, value);
    pending_.push_back({ChangeKind::SetValue, current_, std::move(value)});
}

void Registry::WriteInteger(const std::string& name, std::int32_t value)
{
    RegValue v;
    v.name = name;
    v.type = RegDataType::Integer;
    v.integer = static_cast<std::uint32_t>(value);
    Put(std::move(v));
}

void Registry::WriteBool(const std::string& name, bool value) { WriteInteger(name, value ? 1 : 0); }

void Registry::WriteString(const std::string& name, const std::string& value)
{
    RegValue v;
    v.name = name;
    v.type = RegDataType::String;
    v.text = value;
    Put(std::move(v));
}

void Registry::WriteFloat(const std::string& name, double value)
{
    std::vector<std::uint8_t> bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    WriteBinaryData(name, bytes);
}

void Registry::WriteBinaryData(const std::string& name, const std::vector<std::uint8_t>& value)
{
    RegValue v;
    v.name = name;
    v.type = RegDataType::Binary;
    v.bytes = value;
    Put(std::move(v));
}

void Registry::Commit()
{
    // Without changes there is no lock and no write, but also no re-read: data_ keeps what was
    // loaded earlier.
    if (pending_.empty()) return;
    const std::string path = RegistryFilePath();
    FileLock lock(path);
    // The read must come after the lock is taken, or another program's save in between would be
    // overwritten. Changes are replayed in the order they were made, so keys written meanwhile by
    // others survive, and for the same value this object's change wins.
    RegistryData fresh = ParseRegistryText(ReadWholeFile(path));
    for (const auto& c : pending_) Apply(fresh, c.path, c.kind, c.value);
    WriteAtomically(path, FormatRegistryText(fresh));
    // Reached only once the file is written. If the save throws, pending_ is still whole and a
    // later Commit tries again.
    pending_.clear();
    data_ = std::move(fresh);
}

namespace {
// Adds the leading backslash that makes OpenKey start at the root, so history keys can be given
// without it.
std::string Absolute(const std::string& key) { return !key.empty() && key[0] == '\\' ? key : "\\" + key; }
} // namespace

std::vector<std::string> ReadHistory(Registry& reg, const std::string& key, HistoryGaps gaps)
{
    std::vector<std::string> items;
    // Commits what the caller had pending and closes the caller's key, which is not opened again
    // afterwards.
    reg.CloseKey();
    if (!reg.OpenKey(Absolute(key), false)) return items;
    int count = 0;
    try {
        count = reg.ReadInteger("Count");
    } catch (const RegistryError&) {
        count = 0;
    }
    // Bounds whatever the file holds: -5 becomes 0 and 25 becomes 10. A Count that is missing or
    // of another type has already become 0.
    count = std::clamp(count, 0, kHistoryMax);
    for (int i = 0; i < count; ++i) {
        std::string item;
        try {
            // A missing entry comes back as empty text; only one of another type throws. With
            // Count 3, "a" under 0 and 2 and nothing under 1, Skip gives just "a", while Keep
            // gives "a", "" and "a", so positions still match the stored numbers.
            item = reg.ReadString(std::to_string(i));
        } catch (const RegistryError&) {
            if (gaps == HistoryGaps::Keep) items.emplace_back();
            continue;
        }
        if (gaps == HistoryGaps::Keep)
            items.push_back(item);
        else if (!item.empty() && std::find(items.begin(), items.end(), item) == items.end())
            items.push_back(item);
    }
    reg.CloseKey();
    return items;
}

void WriteHistory(Registry& reg, const std::string& key, const std::vector<std::string>& items)
{
    reg.CloseKey();
    reg.OpenKey(Absolute(key), true);
    const int count = std::min<int>(static_cast<int>(items.size()), kHistoryMax);
    reg.WriteInteger("Count", count);
    // Runs over all ten slots, not just the list: with three items, 3 to 9 are deleted so that no
    // entry of a longer, older list stays behind. The closing CloseKey then saves the whole list
    // in one commit.
    for (int i = 0; i < kHistoryMax; ++i) {
        if (i < count)
            reg.WriteString(std::to_string(i), items[i]);
        else
            reg.DeleteValue(std::to_string(i));
    }
    reg.CloseKey();
}

void AddToHistory(std::vector<std::string>& items, const std::string& item)
{
    // The comparison is exact, so entries that differ only in case are both kept. item must not
    // refer to an element of items, since the erase shifts them before the insert.
    const auto equal = std::find(items.begin(), items.end(), item);
    if (equal != items.end()) items.erase(equal);
    items.insert(items.begin(), item);
    if (items.size() > static_cast<std::size_t>(kHistoryMax)) items.resize(kHistoryMax);
}

} // namespace platform
