/*
 * Builds a shader program the first time a combination of define values is asked for, then serves
 * it from a map keyed by those values.
 */
#include "engine/render/ShaderVariants.h"

#include "engine/render/ShaderSources.h"

namespace eq {

ShaderVariants::ShaderVariants(std::string name, const char* vertexBody, const char* fragmentBody,
                               std::vector<std::string> defineNames)
    : name_(std::move(name)),
      vertexBody_(vertexBody),
      fragmentBody_(fragmentBody),
      defineNames_(std::move(defineNames)) {}

ShaderVariants::Variant ShaderVariants::Get(std::initializer_list<int> values) {
    std::uint32_t key = 0;
    // Four bits a value, in order: 0, 1, 3 gives 0x013. Values must stay within 0 to 15, and at
    // most eight fit, or different variants would share a key.
    for (int value : values) key = key << 4 | (static_cast<std::uint32_t>(value) & 15);
    auto found = built_.find(key);
    if (found == built_.end()) {
        // GLSL requires the version line ahead of the defines.
        std::string header = shaders::kVersionLine;
        std::string label = name_;
        std::size_t i = 0;
        for (int value : values) {
            const std::string define = defineNames_[i++] + " " + std::to_string(value);
            header += "#define " + define + "\n";
            label += " " + define;
        }
        Entry entry;
        entry.program = std::make_unique<GlProgram>();
        entry.program->Build(label, (header + vertexBody_).c_str(), (header + fragmentBody_).c_str());
        found = built_.emplace(key, std::move(entry)).first;
    }
    Entry& entry = found->second;
    // A failed build stays in the map, so later calls return null without compiling again.
    return {entry.program->id() ? entry.program.get() : nullptr, &entry.pass};
}

}  // namespace eq
