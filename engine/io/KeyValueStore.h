#pragma once
// Persistent key-value store of integers and texts with an explicit save: one compact JSON
// object in the data folder (the game's is "prefs.json"), written atomically with mode 0600
// because texts may hold sign-in tokens. Texts are never logged. Main thread only.
#include <map>
#include <string>
#include <variant>

namespace engine {

class KeyValueStore {
public:
    // The game's store.
    static KeyValueStore& instance();

    // Forgets what is held and loads `file` (a name inside the data folder, or an absolute
    // path), remembered for save(). A missing file gives an empty store (true). A broken or
    // wrong-typed file, or anything but a regular file in its place, is logged, moved aside as
    // "<file>.corrupt" (".corrupt.1", ... when taken), and the store starts empty (false).
    bool open(const std::string& file);
    // The integer under `key`; `fallback` when absent or holding a text.
    int getInt(const std::string& key, int fallback = 0) const;
    // The text under `key`; `fallback` when absent or holding an integer.
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    // Sets `key` to an integer (replacing a text).
    void setInt(const std::string& key, int value);
    // Sets `key` to a text (replacing an integer).
    void setString(const std::string& key, const std::string& value);
    // Whether `key` holds a value of either kind.
    bool hasKey(const std::string& key) const;
    // Removes `key`.
    void deleteKey(const std::string& key);
    // Removes every key.
    void clear();
    // Writes the file atomically; false (logged, the old file intact) when it cannot be written
    // or no file was opened.
    bool save();

private:
    void moveAside(const std::string& why);

    std::string file_;
    std::map<std::string, std::variant<int, std::string>> values_;
};

}  // namespace engine
