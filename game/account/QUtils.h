#pragma once
// Small general operations of the account code: the blank-text test used by the dialogs and the
// service client, and typed reads from key-value tables (a request body, a reply's data). A
// table is a JSON object; a nested table is a JSON object held under a key.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace game {

// A key-value table: a JSON object whose values are texts, integers or nested tables.
using QTable = nlohmann::json;

class QUtils {
public:
    QUtils() = delete;

    // True when `str` is missing or empty, or holds only white space (Unicode white space
    // included, so a full-width blank from an input method counts as blank).
    static bool IsNullOrWhiteSpace(std::optional<std::string_view> str);

    // The value under `key` when `table` holds it with type T, else `defaultValue`. T is
    // std::string, a 32-bit integer, bool, or QTable for a nested table.
    template <class T>
    static T GetValue(const QTable& table, const std::string& key, T defaultValue) {
        if (!table.is_object()) return defaultValue;
        auto it = table.find(key);
        if (it == table.end() || !holds<T>(*it)) return defaultValue;
        return it->template get<T>();
    }

    // The nested table under `key`, or nothing when the key is absent or holds another type.
    static std::optional<QTable> GetTable(const QTable& table, const std::string& key);

    // Whether `value` has the type T stands for (see GetValue).
    template <class T>
    static bool holds(const QTable& value) {
        if constexpr (std::is_same_v<T, QTable>) {
            return value.is_object();
        } else if constexpr (std::is_same_v<T, std::string>) {
            return value.is_string();
        } else if constexpr (std::is_same_v<T, bool>) {
            return value.is_boolean();
        } else if constexpr (std::is_same_v<T, int32_t>) {
            if (value.is_number_unsigned())
                return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
            if (!value.is_number_integer()) return false;
            auto v = value.get<int64_t>();
            return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
        } else {
            static_assert(!sizeof(T), "QUtils reads texts, 32-bit integers, yes/no values and tables");
        }
    }
};

}  // namespace game
