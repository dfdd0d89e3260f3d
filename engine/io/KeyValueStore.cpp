/*
 * Keeps integers and texts in a map in memory and exchanges them with one JSON file. open() fills
 * the map and remembers the path, the getters and setters touch only the map, and save() writes it
 * all back, so changes not saved are lost. Content that cannot be used is moved aside before the
 * store carries on empty.
 */
#include "engine/io/KeyValueStore.h"

#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/JsonWriter.h"

namespace fs = std::filesystem;

namespace engine {

KeyValueStore& KeyValueStore::instance() {
    static KeyValueStore store;
    return store;
}

bool KeyValueStore::open(const std::string& file) {
    // Emptied first, so each early return below leaves an empty store instead of values from the
    // file opened before.
    values_.clear();
    // An absolute path skips DataFolder::file, which would refuse it. A refused name leaves file_
    // empty, and save() then declines to write.
    fs::path p = fs::path(file).is_absolute() ? fs::path(file) : DataFolder::file(file);
    file_ = p.string();
    if (p.empty()) return false;

    FileRead read = readRegularFile(p);
    if (read.fault == ReadFault::missing) return true;
    if (read.fault == ReadFault::unreadable) {
        // Present but unreadable (permissions): leave it where it is; saving over it would lose it.
        Log::error("cannot read the key-value store " + file_ + ": " + read.why);
        return false;
    }
    if (!read.text) {
        moveAside(read.why);
        return false;
    }
    const std::string& text = *read.text;

    nlohmann::json doc;
    // parse_error derives from nlohmann's exception, so its handler has to come first to be
    // reached.
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // Only the position: the parser's message quotes the text, which may hold a token.
        moveAside("not valid JSON at byte " + std::to_string(e.byte));
        return false;
    } catch (const nlohmann::json::exception& e) {
        // A number out of range and the like: the id says which, the message is not needed.
        moveAside("not readable JSON (error " + std::to_string(e.id) + ")");
        return false;
    }
    if (!doc.is_object()) {
        moveAside("not a JSON object");
        return false;
    }
    // Filled apart from values_ and moved in only after the last key passes, so a bad entry
    // halfway through leaves no partial load.
    std::map<std::string, std::variant<int, std::string>> loaded;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const auto& v = it.value();
        if (v.is_string()) {
            loaded[it.key()] = v.get<std::string>();
        } else if (v.is_number_integer() && v >= std::numeric_limits<int>::min() &&
                   v <= std::numeric_limits<int>::max()) {
            loaded[it.key()] = v.get<int>();
        } else {
            // One unsuitable entry, such as true or 1.5, rejects the whole file. The message names
            // the key but not its value.
            moveAside("key \"" + it.key() + "\" holds neither an integer nor a text");
            return false;
        }
    }
    values_ = std::move(loaded);
    return true;
}

void KeyValueStore::moveAside(const std::string& why) {
    std::string error;
    // The engine:: qualifier is needed because this member hides the free function of the same
    // name.
    fs::path aside = engine::moveAside(file_, &error);
    if (aside.empty())
        Log::error("the key-value store " + file_ + " cannot be used (" + why + ") nor moved aside (" + error +
                   "); starting empty");
    else
        Log::error("the key-value store " + file_ + " cannot be used (" + why + "); moved aside to " + aside.string() +
                   ", starting empty");
}

int KeyValueStore::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // get_if yields null when the other kind is stored, so a mismatch ends in the fallback rather
    // than an exception.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

std::string KeyValueStore::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : fallback;
}

void KeyValueStore::setInt(const std::string& key, int value) { values_[key] = value; }

void KeyValueStore::setString(const std::string& key, const std::string& value) { values_[key] = value; }

bool KeyValueStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

void KeyValueStore::deleteKey(const std::string& key) { values_.erase(key); }

void KeyValueStore::clear() { values_.clear(); }

bool KeyValueStore::save() {
    if (file_.empty()) {
        Log::error("key-value store saved before a file was opened");
        return false;
    }
    // The map iterates in sorted key order and ordered_json keeps it, so the same contents give
    // the same text whatever order they were set in.
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) doc[key] = *i;
        else doc[key] = std::get<std::string>(value);
    }
    // No error text is requested because writeFileAtomic logs the failure itself.
    return writeFileAtomic(file_, toCompactJson(doc), nullptr, 0600);
}

}  // namespace engine
