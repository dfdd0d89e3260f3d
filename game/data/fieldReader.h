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
    // Reads the member at position `index` of a record's visit.
    struct memberReader {
        fieldReader& r;
        size_t index;
        size_t at = 0;

        template <class T>
        void field(const char* name, T& member) {
            if (at++ != index) return;
            r.pushPath(name, -1);
            r.readValue(member);
            r.popPath();
        }
        template <class T, class G, class S>
        void property(const char* name, G, S set) {
            if (at++ != index) return;
            r.pushPath(name, -1);
            T value{};
            if (r.readValue(value)) set(value);
            r.popPath();
        }
    };

    // Reads members while the object's keys come in declaration order (as the writer puts them),
    // one visit for the whole object; stops at the first key that is not the next member.
    struct inOrderReader {
        fieldReader& r;
        bool inOrder = true;
        size_t at = 0;  // members passed so far

        bool nextKeyIs(const char* name) {
            if (!inOrder) return false;
            const auto& toks = r.toks_;
            if (r.pos_ >= toks.size() || toks[r.pos_].k != jsonTokens::kind::key || r.t_.textOf(toks[r.pos_]) != name) {
                inOrder = false;
                return false;
            }
            ++r.pos_;
            ++at;
            return true;
        }
        template <class T>
        void field(const char* name, T& member) {
            if (!nextKeyIs(name)) return;
            r.pushPath(name, -1);
            r.readValue(member);
            r.popPath();
        }
        template <class T, class G, class S>
        void property(const char* name, G, S set) {
            if (!nextKeyIs(name)) return;
            r.pushPath(name, -1);
            T value{};
            if (r.readValue(value)) set(value);
            r.popPath();
        }
    };

    // The member names of a record type in visit order, collected once.
    struct nameList {
        std::vector<std::string_view> names;
        template <class T>
        void field(const char* name, T&) {
            names.emplace_back(name);
        }
        template <class T, class G, class S>
        void property(const char* name, G, S) {
            names.emplace_back(name);
        }
    };
    template <class T>
    static const std::vector<std::string_view>& memberNames() {
        static const std::vector<std::string_view> names = [] {
            T sample{};
            nameList list;
            sample.visit(list);
            return list.names;
        }();
        return names;
    }

    struct pathPart {
        const char* name;  // nullptr for a list index
        int index;
    };
    // While set, the record being filled was made by this reader, so its members still hold
    // their defaults. A scope sets it for the nested record it opens and restores it after.
    struct freshScope {
        fieldReader& r;
        bool wasFresh;
        explicit freshScope(fieldReader& reader) : r(reader), wasFresh(reader.fresh_) { r.fresh_ = true; }
        ~freshScope() { r.fresh_ = wasFresh; }
    };

    // The path of the value being read, for problem lines; deeper levels are not named.
    void pushPath(const char* name, int index) {
        if (depth_ < maxPath) path_[depth_] = {name, index};
        ++depth_;
    }
    void popPath() { --depth_; }
    static constexpr size_t maxPath = 32;

    // At a beginObject token: every key into `record` in place, in file order.
    template <class T>
    void readObject(T& record) {
        ++pos_;
        inOrderReader quick{*this};
        record.visit(quick);
        const auto& names = memberNames<T>();
        size_t expected = quick.at;  // files list members in declaration order: try the next one first
        uint64_t seen = 0;           // members read by the loop below
        while (pos_ < toks_.size() && toks_[pos_].k == jsonTokens::kind::key) {
            std::string_view key = t_.textOf(toks_[pos_]);
            ++pos_;
            size_t index = names.size();
            if (expected < names.size() && names[expected] == key) {
                index = expected;
            } else {
                for (size_t i = 0; i < names.size(); ++i)
                    if (names[i] == key) {
                        index = i;
                        break;
                    }
            }
            if (index == names.size()) {
                if (reportUnknown_) problem("unknown key \"" + std::string(key) + "\"");
                skipValue();
                continue;
            }
            // A member read a second time (a repeated key) starts again from a new record.
            bool repeated = index < quick.at || (index < 64 && (seen >> index & 1u));
            if (index < 64) seen |= uint64_t(1) << index;
            bool wasFresh = fresh_;
            if (repeated) fresh_ = false;
            memberReader m{*this, index};
            record.visit(m);
            fresh_ = wasFresh;
            expected = index + 1;
        }
        ++pos_;  // endObject
        // A record may refuse values its type cannot hold although each one parsed.
        if constexpr (requires { record.readProblem(); })
            if (std::string why = record.readProblem(); !why.empty()) problem(why);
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
    pathPart path_[maxPath] = {};
    size_t depth_ = 0;
    bool fresh_ = false;  // the root record is read in place with whatever it holds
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
        pushPath(nullptr, index++);
        T element{};
        readValue(element);
        fresh.push_back(std::move(element));
        popPath();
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
    if constexpr (visitable<T>) {
        if (peek().k != jsonTokens::kind::beginObject) return mismatch("an object");
        v.emplace();
        freshScope scope(*this);
        readObject(*v);
        return true;
    } else {
        T fresh{};
        bool ok = readValue(fresh);
        v = std::move(fresh);
        return ok;
    }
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
        freshScope scope(*this);
        if (scope.wasFresh && v && v.use_count() == 1) {
            // A member of a record made just now still holds the object its constructor made,
            // which is what a new one would be: fill it in place.
            readObject(*v);
            return true;
        }
        auto made = std::make_shared<T>();
        readObject(*made);
        v = std::move(made);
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
    freshScope scope(*this);
    if (scope.wasFresh) {
        readObject(record);  // still as its record's constructor made it
        return true;
    }
    T made{};
    readObject(made);
    record = std::move(made);
    return true;
}

}  // namespace game
