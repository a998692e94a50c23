#pragma once
// Typed settings store of the current user, with the key paths and value
// names the programs have always used (Software\Brevantic\Torvane\...).
//
// The store is one text file in registry-export format (REGEDIT4). Its path is
// $TORVANE_REGISTRY when set, else $XDG_CONFIG_HOME/Brevantic/registry.reg.
// A Registry object reads the file when it is made; writes are collected and
// committed (re-read, merged, written atomically) by CloseKey, Commit and the
// destructor, so two programs writing their own keys do not lose each other's.
//
// OpenKey follows the classic rules: a key starting with '\' is absolute, any
// other is relative to the open key (or to the root when none is open).
// Reading a missing value, or one of another type, throws RegistryError;
// ReadString of a missing value gives "". ReadFloat of bytes that are no
// finite number (a tampered file) throws as for a missing value.
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

inline constexpr const char* kBaseKey = "Software\\Brevantic\\Torvane\\4.0\\Fennick";

class RegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class RegDataType { None, Integer, String, Binary };

struct RegValue {
    std::string name;              // as written
    RegDataType type = RegDataType::None;
    std::uint32_t integer = 0;
    std::string text;
    std::vector<std::uint8_t> bytes;
};

struct RegKey {
    std::string path;                            // as written, without the hive
    std::map<std::string, RegValue> values;      // by lower-case name
};

// The whole store: keys by lower-case path (names are case-insensitive).
struct RegistryData {
    std::map<std::string, RegKey> keys;
};

// Path of the registry file this process uses.
std::string RegistryFilePath();

// Reads and writes the export-format text (exposed for tests).
RegistryData ParseRegistryText(const std::string& text);
std::string FormatRegistryText(const RegistryData& data);

class Registry {
public:
    Registry();
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    bool OpenKey(const std::string& key, bool canCreate);
    bool OpenKeyReadOnly(const std::string& key);
    void CloseKey();
    const std::string& CurrentPath() const { return current_; }
    bool HasCurrentKey() const { return open_; }

    bool KeyExists(const std::string& key) const;
    bool ValueExists(const std::string& name) const;
    bool DeleteKey(const std::string& key);     // with its subkeys
    bool DeleteValue(const std::string& name);
    std::vector<std::string> GetKeyNames() const;   // direct subkeys of the open key
    std::vector<std::string> GetValueNames() const;
    RegDataType GetDataType(const std::string& name) const;

    std::int32_t ReadInteger(const std::string& name) const;
    bool ReadBool(const std::string& name) const;
    std::string ReadString(const std::string& name) const;
    double ReadFloat(const std::string& name) const;
    std::vector<std::uint8_t> ReadBinaryData(const std::string& name) const;

    void WriteInteger(const std::string& name, std::int32_t value);
    void WriteBool(const std::string& name, bool value);
    void WriteString(const std::string& name, const std::string& value);
    void WriteFloat(const std::string& name, double value);
    void WriteBinaryData(const std::string& name, const std::vector<std::uint8_t>& value);

    // Writes pending changes to the file now.
    void Commit();

private:
    struct Change;
    std::string Absolute(const std::string& key) const;
    const RegValue* Find(const std::string& name) const;
    const RegValue& Require(const std::string& name, RegDataType type) const;
    void Put(RegValue value);

    RegistryData data_;
    std::vector<Change> pending_;
    std::string current_;
    bool open_ = false;
    bool readOnly_ = false;
};

// A history list under one key: "Count" and the entries "0" to "9", newest first,
// at most ten, without duplicates.
inline constexpr int kHistoryMax = 10;
// Skip: empty and repeated entries are left out. Keep: every entry as
// stored, a missing one as an empty entry.
enum class HistoryGaps { Skip, Keep };
std::vector<std::string> ReadHistory(Registry& reg, const std::string& key, HistoryGaps gaps = HistoryGaps::Skip);
void WriteHistory(Registry& reg, const std::string& key, const std::vector<std::string>& items);
// Puts item first, removing the first equal entry and cutting the list at ten.
void AddToHistory(std::vector<std::string>& items, const std::string& item);

} // namespace platform
