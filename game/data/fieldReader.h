#pragma once
// Maps parsed JSON onto records: for each key of an object, in file order, the member of that
// name is read and assigned (properties through their setters, so attributes and features come
// back exactly); a nested record starts from its defaults; a key naming no member is skipped.
// Values of the wrong type are skipped and reported in `problems`, each with its path.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/fieldVisit.h"
#include "game/data/jsonTokens.h"
#include "game/data/optText.h"

namespace game {

class fieldReader {
public:
    // `reportUnknownKeys`: also report keys that name no member (the content linter wants them;
    // save files ignore them).
    explicit fieldReader(const jsonTokens& tokens, bool reportUnknownKeys = false)
        : t_(tokens), toks_(tokens.tokens()), reportUnknown_(reportUnknownKeys) {}

    // Reads the root object's keys into `record` in place: members without a key keep what they
    // hold (for a static-only class, the values in memory).
    template <class T>
    void readRoot(T& record) {
        pos_ = 0;
        if (toks_.empty()) {
            problem("empty document");
            return;
        }
        if (toks_[0].k != jsonTokens::kind::beginObject) {
            problem("expected an object");
            return;
        }
        readObject(record);
    }

    // Problems found so far, one line each.
    std::vector<std::string> problems;

    // One value of a member's type; false when the value had the wrong type (and was skipped).
    bool readValue(int32_t& v);
    bool readValue(bool& v);
    bool readValue(optText& v);
    template <class T>
    bool readValue(std::vector<T>& list);
    template <class T>
    bool readValue(std::optional<T>& v);
    template <class T>
    bool readValue(std::shared_ptr<T>& v);
    template <visitable T>
    bool readValue(T& record);

private:
    // Finds the member named `key` during one visit and reads it.
    struct keyMatcher {
        fieldReader& r;
        std::string_view key;
        bool done = false;

        template <class T>
        void field(const char* name, T& member) {
            if (done || key != name) return;
            done = true;
            r.path_.push_back({name, -1});
            r.readValue(member);
            r.path_.pop_back();
        }
        template <class T, class G, class S>
        void property(const char* name, G, S set) {
            if (done || key != name) return;
            done = true;
            r.path_.push_back({name, -1});
            T value{};
            if (r.readValue(value)) set(value);
            r.path_.pop_back();
        }
    };

    struct pathPart {
        const char* name;  // nullptr for a list index
        int index;
    };

    // At a beginObject token: every key into `record` in place.
    template <class T>
    void readObject(T& record) {
        ++pos_;
        while (pos_ < toks_.size() && toks_[pos_].k == jsonTokens::kind::key) {
            std::string_view key = t_.textOf(toks_[pos_]);
            ++pos_;
            keyMatcher m{*this, key};
            record.visit(m);
            if (!m.done) {
                if (reportUnknown_) problem("unknown key \"" + std::string(key) + "\"");
                skipValue();
            }
        }
        ++pos_;  // endObject
    }

    const jsonTokens::token& peek() const { return toks_[pos_]; }
    bool atNull() const { return pos_ < toks_.size() && toks_[pos_].k == jsonTokens::kind::null; }
    void skipValue();
    bool mismatch(const char* expected);
    void problem(const std::string& what);
    std::string pathText() const;

    const jsonTokens& t_;
    const std::vector<jsonTokens::token>& toks_;
    bool reportUnknown_ = false;
    size_t pos_ = 0;
    std::vector<pathPart> path_;
};

template <class T>
bool fieldReader::readValue(std::vector<T>& list) {
    if (atNull()) {
        ++pos_;
        list.clear();
        return true;
    }
    if (peek().k != jsonTokens::kind::beginArray) return mismatch("a list");
    ++pos_;
    std::vector<T> fresh;
    int index = 0;
    while (pos_ < toks_.size() && toks_[pos_].k != jsonTokens::kind::endArray) {
        path_.push_back({nullptr, index++});
        T element{};
        readValue(element);
        fresh.push_back(std::move(element));
        path_.pop_back();
    }
    ++pos_;  // endArray
    list = std::move(fresh);
    return true;
}

template <class T>
bool fieldReader::readValue(std::optional<T>& v) {
    if (atNull()) {
        ++pos_;
        v.reset();
        return true;
    }
    T fresh{};
    bool ok = readValue(fresh);
    v = std::move(fresh);
    return ok;
}

template <class T>
bool fieldReader::readValue(std::shared_ptr<T>& v) {
    if (atNull()) {
        ++pos_;
        v.reset();
        return true;
    }
    if constexpr (visitable<T>) {
        if (peek().k != jsonTokens::kind::beginObject) return mismatch("an object");
        auto fresh = std::make_shared<T>();
        readObject(*fresh);
        v = std::move(fresh);
        return true;
    } else {
        auto fresh = std::make_shared<T>();
        bool ok = readValue(*fresh);
        v = std::move(fresh);
        return ok;
    }
}

template <visitable T>
bool fieldReader::readValue(T& record) {
    if (peek().k != jsonTokens::kind::beginObject) return mismatch("an object");
    T fresh{};
    readObject(fresh);
    record = std::move(fresh);
    return true;
}

}  // namespace game
