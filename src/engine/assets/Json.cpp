#include "engine/assets/Json.h"

#include <functional>
#include <set>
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

// Follows the parse to find keys given twice in one object, which the parser would settle silently by
// keeping the last; each is reported at its JSON pointer.
class DuplicateKeyFinder {
public:
    DuplicateKeyFinder(std::string_view file, std::vector<AssetError>& errors)
        : file_(file), errors_(errors) {}

    bool operator()(int /*depth*/, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
            case Event::object_start:
                frames_.push_back({false});
                break;
            case Event::array_start:
                frames_.push_back({true});
                break;
            case Event::key: {
                Frame& object = frames_.back();
                object.key = parsed.get<std::string>();
                if (!object.keys.insert(object.key).second)
                    errors_.push_back({std::string(file_), Pointer(),
                                       "the key \"" + object.key + "\" is given twice; give it once"});
                break;
            }
            case Event::object_end:
            case Event::array_end:
                frames_.pop_back();
                [[fallthrough]];
            case Event::value:
                if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
                break;
        }
        return true;
    }

private:
    struct Frame {
        bool array;
        std::size_t index = 0;
        std::string key;
        std::set<std::string> keys;
    };

    std::string Pointer() const {
        std::string pointer;
        for (const Frame& frame : frames_) {
            pointer += '/';
            if (frame.array) {
                pointer += std::to_string(frame.index);
                continue;
            }
            for (const char c : frame.key) pointer += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
        }
        return pointer;
    }

    std::string_view file_;
    std::vector<AssetError>& errors_;
    std::vector<Frame> frames_;
};

}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view file,
                                        std::vector<AssetError>& errors) {
    const std::size_t errorsBefore = errors.size();
    DuplicateKeyFinder duplicates(file, errors);
    nlohmann::json json = nlohmann::json::parse(text, std::ref(duplicates), /*allow_exceptions=*/false);
    if (!json.is_discarded()) {
        if (errors.size() > errorsBefore) return std::nullopt;
        return json;
    }
    errors.resize(errorsBefore);  // a malformed file is reported as that alone
    ParseErrorCatcher catcher;
    nlohmann::json::sax_parse(text, &catcher);
    errors.push_back({std::string(file), "", "malformed JSON: " + catcher.message});
    return std::nullopt;
}

}  // namespace eq
