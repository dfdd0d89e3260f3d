#pragma once
// Persistent key-value store of integers and texts with an explicit save: one JSON file in the
// data folder ("prefs.json"), mode 0600. A broken file is moved aside and the store starts empty.
#include <map>
#include <string>
#include <variant>

namespace engine {

class KeyValueStore {
public:
    static KeyValueStore& instance();

    // Loads the store from `file` (kept for save).
    bool open(const std::string& file);
    int getInt(const std::string& key, int fallback = 0) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void clear();
    // Writes the file atomically; false when it cannot be written.
    bool save();

private:
    std::string file_;
    std::map<std::string, std::variant<int, std::string>> values_;
};

}  // namespace engine
