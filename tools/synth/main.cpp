// eq_synth <output dir>: writes every sound of the game as 16-bit mono WAV. The output depends only
// on this program's source, so every build gives the same bytes.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "Catalogue.h"
#include "Wav.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: eq_synth <output dir>\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    int written = 0;
    for (const synth::Clip& clip : synth::AllClips()) {
        const std::filesystem::path path = root / clip.path;
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        if (error) {
            std::fprintf(stderr, "eq_synth: cannot create %s: %s\n", path.parent_path().c_str(),
                         error.message().c_str());
            return 1;
        }
        const synth::Rendered rendered = clip.render();
        if (!rendered.error.empty() || rendered.samples.empty()) {
            std::fprintf(stderr, "eq_synth: %s: %s\n", clip.path.c_str(),
                         rendered.error.empty() ? "rendered no sound" : rendered.error.c_str());
            return 1;
        }
        if (!synth::WriteWav(path, rendered.samples)) {
            std::fprintf(stderr, "eq_synth: cannot write %s\n", path.c_str());
            return 1;
        }
        ++written;
    }
    std::printf("eq_synth: wrote %d clips to %s\n", written, root.c_str());
    return 0;
}
