#pragma once
// Every saved or loaded record lists its members once, in declaration order, in a `visit`
// function; the table loader, the save reader and the save writer all walk that one list.
// Inside `visit(V& v)`, GAME_FIELD(x) names member `x` under its own name.
#define GAME_FIELD(member) v.field(#member, member)

#include <algorithm>
#include <cstddef>
#include <vector>

namespace game {

// A row's fixed-length array copied into a new array of exactly `length` entries: a shorter
// source leaves the rest unset, a longer one is cut.
template <class T>
std::vector<T> copyFixed(const std::vector<T>& source, size_t length) {
    std::vector<T> out(length);
    std::copy_n(source.begin(), std::min(length, source.size()), out.begin());
    return out;
}

}  // namespace game

namespace game {

// A visitor that does nothing; used to tell records (classes with `visit`) from plain values.
struct anyVisitor {
    template <class T>
    void field(const char*, T&) {}
    template <class T, class G, class S>
    void property(const char*, G, S) {}
};

template <class T>
concept visitable = requires(T& t, anyVisitor& v) { t.visit(v); };

}  // namespace game
