#include "game/data/jsonTokens.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace game {

// Receives nlohmann's SAX events and appends them as tokens.
class jsonTokenSink {
public:
    using json = nlohmann::json;
    explicit jsonTokenSink(jsonTokens& t) : t_(t) {}

    bool null() { return push(jsonTokens::kind::null); }
    bool boolean(bool v) {
        auto& tok = add(jsonTokens::kind::boolean);
        tok.flag = v;
        return true;
    }
    bool number_integer(json::number_integer_t v) {
        add(jsonTokens::kind::integer).integer = v;
        return true;
    }
    bool number_unsigned(json::number_unsigned_t v) {
        auto& tok = add(jsonTokens::kind::integer);
        if (v > static_cast<json::number_unsigned_t>(std::numeric_limits<int64_t>::max())) tok.flag = true;
        else tok.integer = static_cast<int64_t>(v);
        return true;
    }
    bool number_float(json::number_float_t v, const json::string_t&) {
        add(jsonTokens::kind::floating).floating = v;
        return true;
    }
    bool string(json::string_t& v) { return pushText(jsonTokens::kind::text, v); }
    bool binary(json::binary_t&) { return push(jsonTokens::kind::null); }
    bool start_object(std::size_t) { return push(jsonTokens::kind::beginObject); }
    bool key(json::string_t& v) { return pushText(jsonTokens::kind::key, v); }
    bool end_object() { return push(jsonTokens::kind::endObject); }
    bool start_array(std::size_t) { return push(jsonTokens::kind::beginArray); }
    bool end_array() { return push(jsonTokens::kind::endArray); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        error = ex.what();
        return false;
    }

    std::string error;

private:
    jsonTokens::token& add(jsonTokens::kind k) {
        t_.tokens_.emplace_back();
        t_.tokens_.back().k = k;
        return t_.tokens_.back();
    }
    bool push(jsonTokens::kind k) {
        add(k);
        return true;
    }
    bool pushText(jsonTokens::kind k, const std::string& v) {
        auto& tok = add(k);
        tok.offset = static_cast<uint32_t>(t_.strings_.size());
        tok.length = static_cast<uint32_t>(v.size());
        t_.strings_ += v;
        return true;
    }

    jsonTokens& t_;
};

bool jsonTokens::parse(std::string_view text, std::string& error) {
    tokens_.clear();
    strings_.clear();
    if (text.size() >= std::numeric_limits<uint32_t>::max()) {
        error = "text too long";
        return false;
    }
    tokens_.reserve(text.size() / 8 + 16);
    strings_.reserve(text.size() / 2 + 16);
    jsonTokenSink sink(*this);
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(text.begin(), text.end(), &sink);
    } catch (const std::exception& ex) {
        sink.error = ex.what();
        ok = false;
    }
    if (!ok) {
        error = sink.error.empty() ? "not valid JSON" : sink.error;
        tokens_.clear();
        strings_.clear();
    }
    return ok;
}

}  // namespace game
