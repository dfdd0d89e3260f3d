#pragma once
// The JSON text of a table holder in the layout of the shipped tables: the holder's lists in
// declaration order, one row object a line, ": " after a key and ", " between members, UTF-8 as
// is, escaping only '"', '\' and control characters; `filePath` is never written.
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/fieldVisit.h"
#include "game/data/optText.h"

namespace tableconvert {

// Appends `text` as a JSON string.
void appendJsonText(std::string& out, std::string_view text);

// One value of a row in that layout.
class tableValueWriter {
public:
    explicit tableValueWriter(std::string& out) : out_(out) {}

    void write(int32_t v) {
        char buf[16];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        out_.append(buf, r.ptr);
    }
    void write(bool v) { out_ += v ? "true" : "false"; }
    void write(const game::optText& v) {
        if (v.isNull()) out_ += "null";
        else appendJsonText(out_, v.str());
    }
    template <class T>
    void write(const std::vector<T>& list) {
        out_ += '[';
        for (size_t i = 0; i < list.size(); ++i) {
            if (i) out_ += ", ";
            write(list[i]);
        }
        out_ += ']';
    }
    template <game::visitable T>
    void write(const T& row) {
        out_ += '{';
        first_ = true;
        const_cast<T&>(row).visit(*this);  // visiting only reads; `visit` is shared with the readers
        out_ += '}';
    }

    template <class T>
    void field(const char* name, T& value) {
        if (!first_) out_ += ", ";
        first_ = false;
        appendJsonText(out_, name);
        out_ += ": ";
        write(value);
    }
    template <class T, class G, class S>
    void property(const char*, G, S) {}

private:
    std::string& out_;
    bool first_ = true;
};

// Writes each list of a holder as one member of the root object.
struct tableListWriter {
    std::string& out;
    bool first = true;
    template <class T>
    void field(const char* name, std::vector<T>& rows) {
        out += first ? "\n  " : ",\n  ";
        first = false;
        appendJsonText(out, name);
        if (rows.empty()) {
            out += ": []";
            return;
        }
        out += ": [";
        for (size_t i = 0; i < rows.size(); ++i) {
            out += i ? ",\n    " : "\n    ";
            tableValueWriter(out).write(rows[i]);
        }
        out += "\n  ]";
    }
    template <class T, class G, class S>
    void property(const char*, G, S) {}
};

// The whole table text of `holder`.
template <class Holder>
std::string tableJson(Holder& holder) {
    std::string out = "{";
    tableListWriter w{out};
    holder.visit(w);
    out += "\n}\n";
    return out;
}

}  // namespace tableconvert
