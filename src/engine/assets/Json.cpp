#include "engine/assets/Json.h"

#include <string>

namespace eq {

namespace {
// Accepts everything and keeps the parser's message, so malformed files are reported without a
// second parser and without exceptions.
struct ParseErrorCatcher : nlohmann::json_sax<nlohmann::json> {
    std::string message;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        message = error.what();
        // Drop the library's "[json.exception.parse_error.101] " prefix.
        if (const auto end = message.find("] ");
            message.starts_with("[json.exception") && end != std::string::npos)
            message.erase(0, end + 2);
        return false;
    }
};
}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view file,
                                        std::vector<AssetError>& errors) {
    nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!json.is_discarded()) return json;
    ParseErrorCatcher catcher;
    nlohmann::json::sax_parse(text, &catcher);
    errors.push_back({std::string(file), "", "malformed JSON: " + catcher.message});
    return std::nullopt;
}

}  // namespace eq
