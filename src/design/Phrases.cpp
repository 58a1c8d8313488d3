/*
 * Answers phrase look-ups from a map built once from the phrase table, and checks that table
 * against the keys found in the resource files. Look-ups share one state: the map and the set of
 * keys already reported missing. Validation reads the table afresh instead, because the map would
 * hide a key that is listed twice.
 */
#include "design/Phrases.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "design/DesignData.h"
#include "design/DesignReads.h"
#include "design/StoreSettings.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace {

struct State {
    // Unset means not loaded yet; set but empty means the load was tried and gave no phrases.
    std::optional<std::map<std::string, std::string, std::less<>>> table;
    std::set<std::string, std::less<>> logged;
};

State& GetState() {
    static State state;
    return state;
}

const std::map<std::string, std::string, std::less<>>& Table() {
    State& state = GetState();
    if (!state.table) {
        // Set before the load, so a failed load is not tried again at every look-up. The emplace
        // below keeps the first text of a repeated key.
        state.table.emplace();
        // A table that does not load leaves every key showing as itself; the load logs why.
        if (const PhraseTable* loaded = eq::Resources::Load<PhraseTable>(Phrases::kTablePath))
            for (const Phrase& phrase : loaded->phrases) state.table->emplace(phrase.key, phrase.text);
    }
    return *state.table;
}

// The "key" of every LocalizedText component in a template or scene tree.
void CollectKeys(const nlohmann::json& node, std::set<std::string>& keys) {
    if (node.is_object()) {
        const auto type = node.find("type");
        const auto key = node.find("key");
        if (type != node.end() && type->is_string() && *type == "LocalizedText" && key != node.end() &&
            key->is_string())
            keys.insert(key->get<std::string>());
        // Runs for a matching node too, since further components can sit deeper in the tree.
        for (const auto& [name, value] : node.items()) CollectKeys(value, keys);
    } else if (node.is_array()) {
        for (const auto& value : node) CollectKeys(value, keys);
    }
}

}  // namespace

// On a miss the result refers to _key itself, so a caller that passes a temporary must copy the
// result within the same statement.
const std::string& Phrases::Get(const std::string& _key) {
    const auto& table = Table();
    if (const auto found = table.find(_key); found != table.end()) return found->second;
    if (GetState().logged.insert(_key).second)
        eq::Log::Warning("Phrases: no phrase for \"" + _key + "\"; showing the key");
    return _key;
}

// Returns a copy, since the fallback is only a view with no string to refer to.
std::string Phrases::Get(const std::string& _key, std::string_view _fallback) {
    const auto& table = Table();
    const auto found = table.find(_key);
    return found != table.end() ? found->second : std::string(_fallback);
}

bool Phrases::Has(const std::string& _key) {
    return Table().contains(_key);
}

// Frees the map, so references handed out earlier by Get must no longer be used.
void Phrases::ResetForTests() {
    GetState() = State{};
}

std::vector<std::string> UsedPhraseKeys() {
    std::set<std::string> keys;
    for (const std::filesystem::path& root : eq::Resources::Roots()) {
        std::error_code error;
        // A root that cannot be opened is skipped, and an error midway ends the walk of that root
        // only.
        for (auto it = std::filesystem::recursive_directory_iterator(root, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (!it->is_regular_file() || it->path().extension() != ".json") continue;
            std::ifstream in(it->path());
            // With false as the last argument, malformed JSON gives a discarded value instead of
            // throwing.
            const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
            if (!json.is_discarded()) CollectKeys(json, keys);
        }
    }
    for (const PrimaryAchivementDesign& ach : DesignData::StoreSettings().achPrimary)
        keys.insert(ach.characterInfo.characterName);
    // The set has removed repeats and sorted the keys, so the validation errors come in a stable
    // order.
    return {keys.begin(), keys.end()};
}

std::vector<eq::AssetError> ValidatePhrases() {
    std::vector<eq::AssetError> errors;
    const std::string file = std::string(Phrases::kTablePath);
    const std::optional<PhraseTable> table = eq::Resources::Read<PhraseTable>(Phrases::kTablePath, errors);
    // Without a table every used key would count as missing, so only the read errors are returned.
    if (!table) return errors;
    std::set<std::string, std::less<>> held;
    // The error names the later entry: with the same key at 0 and 3, it points to phrases[3].key.
    for (std::size_t i = 0; i < table->phrases.size(); ++i)
        if (!held.insert(table->phrases[i].key).second)
            errors.push_back({file, "phrases[" + std::to_string(i) + "].key",
                              "\"" + table->phrases[i].key + "\" is in the table twice"});
    for (const std::string& key : UsedPhraseKeys())
        if (!held.contains(key))
            errors.push_back({file, "phrases", "no phrase for \"" + key + "\", which the game shows"});
    return errors;
}
