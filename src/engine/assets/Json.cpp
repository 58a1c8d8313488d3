#include "engine/assets/Json.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/JsonFastPath.h"

namespace eq {

namespace {

using Json = nlohmann::json;

// Builds the document as the library's own parser would, but refuses nesting deeper than the limit
// before it is built (copies, comparisons and printing of a value all recurse into it), reports keys
// given twice in one object (which the parser would settle silently by keeping the last) at their
// pointers, and keeps the parser's message, so malformed files are reported in one pass and without
// exceptions.
class DocumentBuilder : public nlohmann::json_sax<Json> {
public:
    explicit DocumentBuilder(std::size_t maxDepth) : maxDepth_(maxDepth) {}

    Json root;
    std::string error;
    std::string errorPointer;
    bool tooDeep = false;
    std::vector<std::pair<std::string, std::string>> duplicates;  // pointer, key

    bool null() override { return Put(Json(nullptr)); }
    bool boolean(bool value) override { return Put(Json(value)); }
    bool number_integer(number_integer_t value) override { return Put(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Put(Json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return Put(Json(value)); }
    bool string(string_t& value) override { return Put(Json(std::move(value))); }
    bool binary(binary_t& value) override { return Put(Json::binary(std::move(value))); }
    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& name) override {
        Frame& frame = stack_.back();
        auto& members = frame.value->get_ref<Json::object_t&>();
        const auto [member, added] = members.try_emplace(std::move(name));
        frame.member = member;
        if (!added) duplicates.emplace_back(PointerOf(stack_.size()), member->first);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& exception) override {
        error = exception.what();
        // Drop the library's "[json.exception.parse_error.101] " prefix.
        if (const auto end = error.find("] ");
            error.starts_with("[json.exception") && end != std::string::npos)
            error.erase(0, end + 2);
        return false;
    }

private:
    struct Frame {
        Json* value;
        Json::object_t::iterator member;  // the member being read, in an object
    };

    // Where the next value goes: the root, the end of a list, or the member just named.
    Json* Slot() {
        if (stack_.empty()) return &root;
        Frame& frame = stack_.back();
        if (frame.value->is_array()) {
            auto& elements = frame.value->get_ref<Json::array_t&>();
            elements.emplace_back();
            return &elements.back();
        }
        return &frame.member->second;
    }

    bool Put(Json value) {
        *Slot() = std::move(value);
        return true;
    }

    bool Open(Json container) {
        Json* slot = Slot();
        if (stack_.size() >= maxDepth_) {
            tooDeep = true;
            error = "lists and objects nest deeper than " + std::to_string(maxDepth_) + " levels here";
            errorPointer = PointerOf(stack_.size());
            return false;
        }
        *slot = std::move(container);
        stack_.push_back({slot, {}});
        return true;
    }

    bool Close() {
        stack_.pop_back();
        return true;
    }

    // The JSON pointer of the value being opened under the first `depth` open containers.
    std::string PointerOf(std::size_t depth) const {
        std::string pointer;
        for (std::size_t i = 0; i < depth; ++i) {
            pointer += '/';
            const Frame& frame = stack_[i];
            if (frame.value->is_array()) {
                pointer += std::to_string(frame.value->size() - 1);
                continue;
            }
            for (const char c : frame.member->first) {
                if (c == '~')
                    pointer += "~0";
                else if (c == '/')
                    pointer += "~1";
                else
                    pointer += c;
            }
        }
        return pointer;
    }

    std::size_t maxDepth_;
    std::vector<Frame> stack_;
};

}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view file,
                                        std::vector<AssetError>& errors) {
    // Design files take the quick way; anything it declines, faulty text among it, the library reads.
    if (auto plain = ParsePlainJson(text, kMaxJsonDepth)) return plain;
    DocumentBuilder builder(kMaxJsonDepth);
    if (Json::sax_parse(text, &builder) && builder.error.empty()) {
        if (builder.duplicates.empty()) return std::move(builder.root);
        for (const auto& [pointer, key] : builder.duplicates)
            errors.push_back(
                {std::string(file), pointer, "the key \"" + key + "\" is given twice; give it once"});
        return std::nullopt;
    }
    // A malformed or too deep file is reported as that alone.
    if (builder.tooDeep)
        errors.push_back({std::string(file), builder.errorPointer, builder.error});
    else
        errors.push_back({std::string(file), "", "malformed JSON: " + builder.error});
    return std::nullopt;
}

}  // namespace eq
