#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/assets/Reflect.h"

// One phrase of the table: the text shown for a key.
struct Phrase {
    std::string key;
    std::string text;

    template <class V>
    void Visit(V& v) {
        FIELD(key);
        FIELD(text);
    }
};

// The phrases the game shows, by key ("Phrases/English"; English is the language shipped).
struct PhraseTable {
    std::vector<Phrase> phrases;

    template <class V>
    void Visit(V& v) {
        FIELD(phrases);
    }
};

// The phrase table in use, loaded at the first look-up.
class Phrases {
public:
    static constexpr std::string_view kTablePath = "Phrases/English";

    // The phrase of the key; the key itself when the table lacks it, logged once per key.
    static const std::string& Get(const std::string& _key);
    // The phrase of the key, else `_fallback` (not logged: the caller has a text of its own).
    static std::string Get(const std::string& _key, std::string_view _fallback);
    static bool Has(const std::string& _key);
    // Tests only: forgets the table and the keys already logged.
    static void ResetForTests();
};

// Every key the game shows through the table: the "key" of every LocalizedText in the templates and
// scenes, and the achievement characters' names (their popup's description).
std::vector<std::string> UsedPhraseKeys();
// For --validate-assets: every used key the table lacks, a key the table holds twice and a table that
// does not read.
std::vector<eq::AssetError> ValidatePhrases();
