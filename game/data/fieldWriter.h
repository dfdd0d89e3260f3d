#pragma once
// Writes a record in the compact save form: "{", its properties then its fields by name in
// declaration order, "}"; no spaces; texts through the engine's ASCII escaper; nothing as null;
// a record referred to twice is written twice, in full.
#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/io/JsonWriter.h"
#include "game/data/fieldVisit.h"
#include "game/data/optText.h"

namespace game {

class fieldWriter {
public:
    // The compact JSON text of one record (or of a static-only class's fields).
    template <class T>
    static std::string toJson(const T& record) {
        // Run files are hundreds of kilobytes: start near the last size instead of doubling up.
        static thread_local size_t lastSize = 256;
        fieldWriter w;
        w.out.reserve(lastSize + lastSize / 8);
        w.write(record);
        lastSize = w.out.size();
        return std::move(w.out);
    }

    // Visitor side: one member, written as "name":value. Names are literals.
    template <class T, size_t N>
    void field(const char (&name)[N], T& value) {
        key(name, N - 1);
        write(value);
        needComma = true;
    }
    // Visitor side: one property, written through its getter.
    template <class T, class G, class S, size_t N>
    void property(const char (&name)[N], G get, S) {
        key(name, N - 1);
        write(static_cast<const T&>(get()));
        needComma = true;
    }

    void write(int32_t v) {
        char buf[16];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        out.append(buf, r.ptr);
    }
    void write(bool v) { out += v ? "true" : "false"; }
    void write(const optText& v) {
        if (v.isNull()) out += "null";
        else engine::appendJsonString(out, v.str());
    }
    template <class T>
    void write(const std::vector<T>& list) {
        out += '[';
        bool first = true;
        for (const auto& e : list) {
            if (!first) out += ',';
            first = false;
            write(e);
        }
        out += ']';
    }
    template <class T>
    void write(const std::optional<T>& v) {
        if (v) write(*v);
        else out += "null";
    }
    template <class T>
    void write(const std::shared_ptr<T>& v) {
        if (v) write(*v);
        else out += "null";
    }
    template <visitable T>
    void write(const T& record) {
        out += '{';
        needComma = false;
        // Visiting only reads the members; `visit` is shared with the readers, hence not const.
        const_cast<T&>(record).visit(*this);
        out += '}';
    }

    std::string out;

private:
    void key(const char* name, size_t length) {
        if (needComma) out += ',';
        out += '"';
        out.append(name, length);  // member names are plain ASCII identifiers
        out += "\":";
    }

    bool needComma = false;
};

}  // namespace game
