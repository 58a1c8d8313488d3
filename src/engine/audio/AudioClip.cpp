/*
 * Finds sound files by resource path, reads their headers and shares the resulting clips through
 * one cache for the process. Load and ClearCache both reach the cache through Cache(), which first
 * drops entries that a change in Resources has made stale. LoadUncached does the work on a miss,
 * and its result is stored whether it succeeded or not.
 */
#include "engine/audio/AudioClip.h"

#include <fstream>
#include <map>

#include "engine/assets/ResourcePath.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace eq {
namespace {

struct ClipCache {
    // A failed path is kept as nullptr, so its error is logged once, not on every play.
    std::map<std::string, AudioClipPtr, std::less<>> clips;
    // The Resources generation and root count the entries were made under; Cache() compares them
    // with the current ones.
    std::uint64_t resourcesGeneration = 0;
    std::size_t rootCount = 0;
};

ClipCache& Cache() {
    static ClipCache cache;
    if (cache.resourcesGeneration != Resources::Generation()) {
        cache.clips.clear();
        cache.resourcesGeneration = Resources::Generation();
    }
    // For example, a path missing with one root is stored as null; when a second root appears the
    // null is erased, and the next Load searches again.
    if (cache.rootCount != Resources::Roots().size()) {
        // A root added since may hold the files that were missing; loaded clips stay valid.
        std::erase_if(cache.clips, [](const auto& entry) { return entry.second == nullptr; });
        cache.rootCount = Resources::Roots().size();
    }
    return cache;
}

AudioClipPtr LoadUncached(std::string_view path) {
    // Logs the reason and yields null, so each failing step can report and return in one
    // statement.
    auto fail = [path](std::string_view why) {
        Log::Error("Sound \"" + std::string(path) + "\": " + std::string(why));
        return nullptr;
    };
    // Checked first, so a refused path is never looked up on disk.
    if (std::optional<std::string> refused = CheckResourcePath(path)) return fail("refused: it " + *refused);
    const std::optional<std::filesystem::path> file = Resources::FindFile(path, {".wav", ".ogg"});
    if (!file) return fail("no .wav or .ogg file in the resource folders");
    std::ifstream stream(*file, std::ios::binary);
    if (!stream) return fail(file->string() + ": cannot open it");
    std::string error;
    const std::optional<AudioFileInfo> info = ReadAudioFileInfo(stream, error);
    if (!info) return fail(file->string() + ": " + error);
    return std::make_shared<const AudioClip>(std::string(path), *file, *info);
}

}  // namespace

AudioClipPtr AudioClip::Load(std::string_view path) {
    ClipCache& cache = Cache();
    if (const auto found = cache.clips.find(path); found != cache.clips.end()) return found->second;
    AudioClipPtr clip = LoadUncached(path);
    // Nulls are stored too, which is what keeps a failed path from being searched and logged
    // again.
    cache.clips.emplace(std::string(path), clip);
    return clip;
}

void AudioClip::ClearCache() {
    // Clips already handed out live on through their shared pointers; only later loads read the
    // files again.
    Cache().clips.clear();
}

}  // namespace eq
