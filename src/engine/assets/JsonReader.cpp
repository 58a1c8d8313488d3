/*
 * Builds the error texts and JSON pointers of JsonReader. Enter lengthens the shared pointer_ and
 * hands back a Scope that cuts it to its old length, so an Error raised in between carries the
 * place being read. Scopes must therefore end in the reverse order of their entry.
 */
#include "engine/assets/JsonReader.h"

#include <algorithm>
#include <span>

namespace eq {

namespace {
// JSON pointer escaping: '~' becomes "~0" and '/' becomes "~1".
void AppendEscaped(std::string& pointer, std::string_view key) {
    // Nearly every key has neither, and goes on whole.
    if (key.find_first_of("~/") == std::string_view::npos) {
        pointer.append(key);
        return;
    }
    // One pass over the key, so the '~' of a replacement is not escaped again: "a/b~c" becomes
    // "a~1b~0c".
    for (char c : key) {
        if (c == '~')
            pointer += "~0";
        else if (c == '/')
            pointer += "~1";
        else
            pointer += c;
    }
}
}  // namespace

std::string DescribeJson(const nlohmann::json& value) {
    constexpr std::size_t kLongest = 60;
    switch (value.type()) {
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "a list";
        case nlohmann::json::value_t::discarded:
            return "nothing";
        default:
            break;
    }
    // By default dump throws on invalid UTF-8; replacing the bad bytes lets the error be reported
    // all the same.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
    return text;
}

void JsonReader::Expected(std::string_view what, const nlohmann::json& got) {
    Error("expected " + std::string(what) + ", got " + DescribeJson(got));
}

JsonReader::Scope JsonReader::Enter(std::string_view key) {
    // Taken before the slash goes on: entering "b" at "/a" gives "/a/b", and the scope cuts back
    // to 2 characters.
    const std::size_t restore = pointer_.size();
    pointer_ += '/';
    AppendEscaped(pointer_, key);
    return Scope(pointer_, restore);
}

JsonReader::Scope JsonReader::Enter(std::size_t index) {
    const std::size_t restore = pointer_.size();
    pointer_ += '/';
    pointer_ += std::to_string(index);
    return Scope(pointer_, restore);
}

void JsonReader::CheckUnknownFields(const nlohmann::json& object, const std::vector<std::string_view>& known,
                                    std::initializer_list<std::string_view> reserved) {
    for (const auto& [field, item] : object.items()) {
        const std::string& key = field;  // a structured binding cannot be captured before C++20 clang 16
        const auto isKey = [&key](std::string_view name) { return name == key; };
        if (std::any_of(known.begin(), known.end(), isKey) ||
            std::any_of(reserved.begin(), reserved.end(), isKey))
            continue;
        // Built only once an unknown member turns up, so an object without one costs no text.
        std::string expected;
        for (const auto& names : {std::span(known), std::span(reserved.begin(), reserved.size())})
            for (std::string_view name : names) {
                expected += expected.empty() ? "" : ", ";
                expected += name;
            }
        // Makes the error point at the unknown member, not at the object around it.
        auto scope = Enter(key);
        Error("unknown field \"" + key + "\", expected " +
              (expected.empty() ? "no fields" : "one of " + expected));
    }
}

}  // namespace eq
