/*
 * Turns plain JSON text into a library value in one forward pass, or gives up with nullopt.
 * ParsePlainJson runs a PlainParser over the text: Document calls Value, which picks a reader from
 * the next character, and Object and Array call Value again for what they hold. The readers share
 * the cursor p_, and a false from one of them passes straight up, so the half-built root is
 * dropped. No reader says why it stopped, so nullopt alone does not mean that the text is faulty.
 */
#include "engine/assets/JsonFastPath.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>
#include <utility>

namespace eq {

namespace {

using Json = nlohmann::json;

// A recursive reader over the text. Every function returns false the moment the text leaves the plain
// kind, and the caller gives up: the library's parser decides what such text means.
class PlainParser {
public:
    PlainParser(std::string_view text, std::size_t maxDepth)
        : p_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth) {}

    // The text must hold one value and nothing but space around it: "{} x" stops at the x and
    // fails.
    bool Document(Json& root) {
        SkipSpace();
        if (!Value(root, 0)) return false;
        SkipSpace();
        return p_ == end_;
    }

private:
    static bool Digit(char c) { return c >= '0' && c <= '9'; }

    void SkipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    // Moves past `c` if it comes next, after any space.
    bool Take(char c) {
        SkipSpace();
        if (p_ == end_ || *p_ != c) return false;
        ++p_;
        return true;
    }

    // `depth` is the number of lists and objects the value sits in.
    bool Value(Json& out, std::size_t depth) {
        if (p_ == end_) return false;
        switch (*p_) {
            case '{':
                // The check comes before the descent, so it also bounds the recursion. With
                // maxDepth 1, "[1]" opens at depth 0 and passes, while the inner list of "[[1]]"
                // opens at depth 1 and fails.
                return depth < maxDepth_ && Object(out, depth);
            case '[':
                return depth < maxDepth_ && Array(out, depth);
            case '"': {
                std::string text;
                if (!String(text)) return false;
                out = std::move(text);
                return true;
            }
            case 't':
                return Word("true", Json(true), out);
            case 'f':
                return Word("false", Json(false), out);
            case 'n':
                return Word("null", Json(nullptr), out);
            default:
                return Number(out);
        }
    }

    bool Object(Json& out, std::size_t depth) {
        ++p_;
        out = Json::object();
        // Members are added to the library's own map, so nested values are built where they stay.
        auto& members = out.get_ref<Json::object_t&>();
        SkipSpace();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            return true;
        }
        for (;;) {
            SkipSpace();
            std::string key;
            if (p_ == end_ || *p_ != '"' || !String(key) || !Take(':')) return false;
            // Adds a null under the key for Value to fill. A key that is already there adds
            // nothing, and the whole parse gives up.
            const auto [member, added] = members.try_emplace(std::move(key));
            if (!added) return false;
            SkipSpace();
            if (!Value(member->second, depth + 1)) return false;
            // After a comma the loop demands another key, so {"a":1,} fails at the quote check.
            if (Take(',')) continue;
            return Take('}');
        }
    }

    bool Array(Json& out, std::size_t depth) {
        ++p_;
        out = Json::array();
        auto& elements = out.get_ref<Json::array_t&>();
        SkipSpace();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            return true;
        }
        for (;;) {
            SkipSpace();
            // The reference to the new element stays good because this list does not grow again
            // until Value returns.
            if (!Value(elements.emplace_back(), depth + 1)) return false;
            if (Take(',')) continue;
            return Take(']');
        }
    }

    // From the opening quote; ASCII only, every escape but \u.
    bool String(std::string& out) {
        ++p_;
        // run marks the start of the characters not yet copied. They are appended in one go at an
        // escape or at the closing quote.
        const char* run = p_;
        while (p_ != end_) {
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                out.append(run, p_);
                ++p_;
                return true;
            }
            // JSON forbids raw control characters in strings, and bytes from 0x80 up would need
            // checking as UTF-8.
            if (c < 0x20 || c >= 0x80) return false;
            if (c != '\\') {
                ++p_;
                continue;
            }
            out.append(run, p_);
            if (++p_ == end_) return false;
            switch (*p_) {
                case '"':
                case '\\':
                case '/':
                    out += *p_;
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                default:
                    return false;
            }
            // Steps over the escape letter, so the next run starts with the character after it.
            run = ++p_;
        }
        return false;
    }

    bool Word(std::string_view word, Json value, Json& out) {
        // The length is compared first so that the view never reaches past the end. What follows
        // the word is the caller's concern: "truex" passes here and fails at the x.
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
            return false;
        p_ += word.size();
        out = std::move(value);
        return true;
    }

    // JSON's number grammar; integers keep the library's types (signed when negative, unsigned
    // otherwise), and a number out of its type's range is left to the library.
    bool Number(Json& out) {
        // Value has made sure that a character is left. The grammar is checked first, and Convert
        // then reads the same characters again from start.
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_ || !Digit(*p_)) return false;
        if (*p_ == '0') {
            // A leading zero stands alone: "0" and "0.5" pass, "01" fails.
            if (++p_ != end_ && Digit(*p_)) return false;
        } else {
            while (p_ != end_ && Digit(*p_)) ++p_;
        }
        bool integer = true;
        if (p_ != end_ && *p_ == '.') {
            integer = false;
            if (++p_ == end_ || !Digit(*p_)) return false;
            while (p_ != end_ && Digit(*p_)) ++p_;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            integer = false;
            if (++p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !Digit(*p_)) return false;
            while (p_ != end_ && Digit(*p_)) ++p_;
        }
        // "1" becomes unsigned, "-1" signed, and "1.0" or "1e2" a double.
        if (!integer) return Convert<double>(start, out);
        return negative ? Convert<std::int64_t>(start, out) : Convert<std::uint64_t>(start, out);
    }

    template <class T>
    bool Convert(const char* start, Json& out) {
        T value{};
        const auto [end, error] = std::from_chars(start, p_, value);
        // Fails on overflow, as with 18446744073709551616, one more than a std::uint64_t holds,
        // and unless the conversion used every character up to p_.
        if (error != std::errc() || end != p_) return false;
        out = value;
        return true;
    }

    // Points into the caller's text, which must outlive the parser; the values built hold copies.
    const char* p_;
    const char* end_;
    std::size_t maxDepth_;
};

}  // namespace

std::optional<nlohmann::json> ParsePlainJson(std::string_view text, std::size_t maxDepth) {
    Json root;
    if (!PlainParser(text, maxDepth).Document(root)) return std::nullopt;
    return root;
}

}  // namespace eq
