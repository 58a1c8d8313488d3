/*
 * Finds asset files under an ordered list of roots and keeps what was loaded from them. One
 * process-wide State holds the roots, the parsed assets, the loads in progress and a generation
 * counter. A typed load looks in the cache, marks itself as loading, reads the JSON, removes the
 * mark and stores the result, whether or not the read succeeded. Paths pass a check of their text
 * first, then a lookup in the roots that also takes links into account. Nothing here takes a lock,
 * so callers must not use it from several threads at once.
 */
#include "engine/assets/Resources.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/assets/AssetFile.h"
#include "engine/assets/Json.h"
#include "engine/assets/ResourcePath.h"
#include "engine/core/Log.h"

namespace eq {

namespace {

struct State {
    std::vector<std::filesystem::path> roots{std::filesystem::path(EQ_SOURCE_ASSETS "/Resources")};
    // Keyed by type first, so one path read as two types gives two entries. An entry may hold no
    // value: a failed load is remembered too, and is not read or logged again on the next request.
    std::unordered_map<std::type_index,
                       std::map<std::string, std::unique_ptr<detail::CachedAsset>, std::less<>>>
        cache;
    // Loads begun and not yet ended; the size is the nesting depth.
    std::set<std::pair<std::type_index, std::string>> loading;
    // Entries a reload replaced: whoever holds their values may still read them.
    std::vector<std::unique_ptr<detail::CachedAsset>> replaced;
    std::uint64_t generation = 0;
    // Each root's folder with its links resolved, kept while the roots stay, so that a lookup resolves
    // only the links of its own path. A root that is no folder yet is resolved again each time.
    std::map<std::filesystem::path, std::filesystem::path> resolvedRoots;
};

// Kept to the very end of the process and never destroyed: taking apart every parsed asset at exit
// cost a headless run a tenth of its time, and nothing is left to read them by then.
State& GetState() {
    static State& state = *new State;
    return state;
}

Lookup Locate(const std::filesystem::path& root, const std::filesystem::path& relative,
              std::filesystem::path& found) {
    auto& resolved = GetState().resolvedRoots;
    auto known = resolved.find(root);
    if (known == resolved.end()) {
        std::optional<std::filesystem::path> base = ResolveRoot(root);
        // A root that cannot be resolved counts as missing, so a search moves on to the next one.
        if (!base) return Lookup::Missing;
        std::error_code error;
        if (!std::filesystem::is_directory(*base, error)) return LocateInsideResolved(*base, relative, found);
        known = resolved.emplace(root, std::move(*base)).first;
    }
    return LocateInsideResolved(known->second, relative, found);
}

std::string RootList() {
    std::string list;
    for (const auto& root : GetState().roots) {
        if (!list.empty()) list += ", ";
        list += root.string();
    }
    return list;
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    GetState().roots = {std::move(root)};
    GetState().resolvedRoots.clear();
    ClearCache();
}

void Resources::AddRoot(std::filesystem::path root) {
    State& state = GetState();
    if (std::find(state.roots.begin(), state.roots.end(), root) != state.roots.end()) return;
    state.roots.push_back(std::move(root));
    state.resolvedRoots.clear();
    // An asset missing before may exist now; loaded ones stay, so pointers handed out stay valid.
    for (auto& [type, byPath] : state.cache)
        std::erase_if(byPath, [](const auto& item) { return !item.second->Loaded(); });
}

const std::vector<std::filesystem::path>& Resources::Roots() {
    return GetState().roots;
}

// The entries are destroyed here, replaced ones included, so holders must compare generations
// before using a pointer they kept.
void Resources::ClearCache() {
    State& state = GetState();
    state.cache.clear();
    state.replaced.clear();
    state.resolvedRoots.clear();
    ++state.generation;
}

std::uint64_t Resources::Generation() {
    return GetState().generation;
}

// Null means there is no entry; a load that failed before gives one whose Loaded() is false.
Resources::Entry* Resources::Cached(std::type_index type, std::string_view path) {
    auto& byPath = GetState().cache[type];
    const auto found = byPath.find(path);
    return found == byPath.end() ? nullptr : found->second.get();
}

Resources::Entry* Resources::Store(std::type_index type, std::string_view path,
                                   std::unique_ptr<Entry> entry) {
    auto& slot = GetState().cache[type][std::string(path)];
    slot = std::move(entry);
    return slot.get();
}

void Resources::Replace(std::type_index type, std::string_view path, std::unique_ptr<Entry> entry) {
    State& state = GetState();
    auto& slot = state.cache[type][std::string(path)];
    // Moved aside before the slot is overwritten, which would otherwise free a value that callers
    // may still point to.
    if (slot) state.replaced.push_back(std::move(slot));
    slot = std::move(entry);
    ++state.generation;
}

// The depth is tested before the mark is set: with 32 loads open, the 33rd is refused and leaves
// no mark.
bool Resources::BeginLoading(std::type_index type, std::string_view path, std::vector<AssetError>& errors) {
    // Each asset loads the ones it names as it is read, so a long enough chain would exhaust the stack.
    if (GetState().loading.size() >= kMaxNestedLoads) {
        errors.push_back({std::string(path) + ".json", "",
                          "assets nest more than " + std::to_string(kMaxNestedLoads) +
                              " deep (each names the next), so this one is not loaded"});
        return false;
    }
    // The insert fails when the same type and path is already in progress: if A names B and B
    // names A, the second A is refused here. The same path under another type is a different key
    // and passes.
    if (GetState().loading.emplace(type, std::string(path)).second) return true;
    errors.push_back({std::string(path) + ".json", "", "the asset refers back to itself"});
    return false;
}

// Call it only after BeginLoading returned true; after a refusal for self-reference it would take
// away the mark of the outer load still running.
void Resources::EndLoading(std::type_index type, std::string_view path) {
    GetState().loading.erase({type, std::string(path)});
}

void Resources::LogErrors(const std::vector<AssetError>& errors) {
    for (const AssetError& error : errors) Log::Error(error.ToString());
}

std::optional<nlohmann::json> Resources::ReadJsonFile(std::string_view path,
                                                      std::vector<AssetError>& errors) {
    const std::string file = std::string(path) + ".json";
    if (auto refusal = CheckResourcePath(path)) {
        errors.push_back({std::string(path), "", "refused resource path: it " + *refusal});
        return std::nullopt;
    }
    // The first root that has the file decides: if that file is refused or malformed, later roots
    // are not tried.
    for (const auto& root : GetState().roots) {
        std::filesystem::path found;
        switch (Locate(root, file, found)) {
            case Lookup::Missing:
                continue;
            case Lookup::OutsideRoot:
                errors.push_back({file, "", "refused resource path: it resolves outside " + root.string()});
                return std::nullopt;
            case Lookup::Found:
                break;
        }
        std::string refusal;
        std::optional<std::string> text = ReadAssetFile(found, refusal);
        if (!text) {
            errors.push_back({file, "", "refused " + found.string() + ": it " + refusal});
            return std::nullopt;
        }
        return ParseJson(*text, file, errors);
    }
    errors.push_back({file, "", "no such asset in " + RootList()});
    return std::nullopt;
}

std::optional<std::filesystem::path> Resources::FindFile(std::string_view path,
                                                         std::initializer_list<std::string_view> extensions) {
    if (auto refusal = CheckResourcePath(path)) {
        Log::Error("Resources: refused resource path \"" + std::string(path) + "\": it " + *refusal);
        return std::nullopt;
    }
    // Roots come before extensions: with roots A and B and the extensions ".wav" and ".ogg", the
    // order is A .wav, A .ogg, B .wav, B .ogg.
    for (const auto& root : GetState().roots) {
        for (std::string_view extension : extensions) {
            std::filesystem::path found;
            switch (Locate(root, std::string(path) + std::string(extension), found)) {
                case Lookup::Missing:
                    continue;
                case Lookup::OutsideRoot:
                    Log::Error("Resources: refused resource path \"" + std::string(path) +
                               "\": it resolves outside " + root.string());
                    return std::nullopt;
                case Lookup::Found:
                    // A file refused for itself rules out only this candidate, while a path that
                    // leads outside the root ends the whole search.
                    if (auto refusal = CheckAssetFile(found)) {
                        Log::Error("Resources: refused " + found.string() + ": it " + *refusal);
                        continue;
                    }
                    return found;
            }
        }
    }
    return std::nullopt;
}

std::vector<std::string> Resources::List(std::string_view folder, std::string_view extension) {
    if (auto refusal = CheckResourcePath(folder, /*allowEmpty=*/true)) {
        Log::Error("Resources: refused resource folder \"" + std::string(folder) + "\": it " + *refusal);
        return {};
    }
    std::set<std::string> names;
    for (const auto& root : GetState().roots) {
        std::filesystem::path directory;
        if (Locate(root, folder, directory) != Lookup::Found) continue;
        std::error_code error;
        // On failure this overload gives an end iterator, so a folder that cannot be opened adds
        // no names.
        for (const auto& item : std::filesystem::directory_iterator(directory, error)) {
            const std::filesystem::path& file = item.path();
            // The extension is compared with its dot, and only the last one is cut:
            // "Coin.alt.json" with ".json" gives "Coin.alt".
            if (file.extension() == extension && item.is_regular_file(error))
                names.insert(file.stem().string());
        }
    }
    return {names.begin(), names.end()};
}

}  // namespace eq
