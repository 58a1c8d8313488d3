#pragma once
// Draw calls, counted on their way to the GL library (the game's own code calls these; an instanced
// call is one), and sorted by the pass that made them, told from the GL state at the call: the shadow
// map draws depth only, the UI blends without a depth test, the scene tests depth; the rest (the blur)
// is "other". Include it in one source file of a benchmark program only: it defines the GL entry points.
// With them, the processor time of the drawn frames, all threads (the software GPU's too): on a shared
// machine it moves less with the load than the frame's wall time does.

#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>
#include <dlfcn.h>

#include <array>
#include <atomic>
#include <ctime>

namespace eq::bench {

enum class DrawPass { Shadow, Scene, Ui, Other, Count };

inline std::array<std::atomic<long>, static_cast<int>(DrawPass::Count)> g_drawCalls{};

inline long DrawCalls(DrawPass pass) {
    return g_drawCalls[static_cast<int>(pass)].load(std::memory_order_relaxed);
}

inline DrawPass PassNow() {
    GLboolean color[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, color);
    if (!color[0]) return DrawPass::Shadow;
    const bool depth = glIsEnabled(GL_DEPTH_TEST);
    if (depth) return DrawPass::Scene;
    return glIsEnabled(GL_BLEND) ? DrawPass::Ui : DrawPass::Other;
}

inline void CountDraw() {
    g_drawCalls[static_cast<int>(PassNow())].fetch_add(1, std::memory_order_relaxed);
}

template <class F>
F NextGl(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

inline double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Draw calls and processor time per frame over `frames` frames, from counts taken before (Begin) and
// after (End) them.
struct DrawTally {
    std::array<long, static_cast<int>(DrawPass::Count)> draws{};
    double seconds = 0;
    void Begin() {
        seconds = -ProcessSeconds();
        for (int i = 0; i < static_cast<int>(DrawPass::Count); ++i)
            draws[i] = -DrawCalls(static_cast<DrawPass>(i));
    }
    void End() {
        seconds += ProcessSeconds();
        for (int i = 0; i < static_cast<int>(DrawPass::Count); ++i)
            draws[i] += DrawCalls(static_cast<DrawPass>(i));
    }
    double PerFrame(DrawPass pass, double frames) const {
        return static_cast<double>(draws[static_cast<int>(pass)]) / frames;
    }
};

// The counters a drawn benchmark reports: every draw call per frame, and the share of each pass.
inline void CountDrawCalls(benchmark::State& state, const DrawTally& tally, double frames) {
    double all = 0;
    constexpr const char* kNames[] = {"draws_shadow", "draws_scene", "draws_ui", "draws_other"};
    for (int i = 0; i < static_cast<int>(DrawPass::Count); ++i) {
        const double perFrame = tally.PerFrame(static_cast<DrawPass>(i), frames);
        state.counters[kNames[i]] = perFrame;
        all += perFrame;
    }
    state.counters["draw_calls_per_frame"] = all;
    state.counters["cpu_ms_per_frame"] = tally.seconds * 1e3 / frames;
}

}  // namespace eq::bench

extern "C" void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    static const auto next =
        eq::bench::NextGl<void (*)(GLenum, GLsizei, GLenum, const void*)>("glDrawElements");
    eq::bench::CountDraw();
    next(mode, count, type, indices);
}
extern "C" void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    static const auto next = eq::bench::NextGl<void (*)(GLenum, GLint, GLsizei)>("glDrawArrays");
    eq::bench::CountDraw();
    next(mode, first, count);
}
extern "C" void glDrawElementsInstanced(GLenum mode, GLsizei count, GLenum type, const void* indices,
                                        GLsizei instances) {
    static const auto next =
        eq::bench::NextGl<void (*)(GLenum, GLsizei, GLenum, const void*, GLsizei)>("glDrawElementsInstanced");
    eq::bench::CountDraw();
    next(mode, count, type, indices, instances);
}
extern "C" void glDrawArraysInstanced(GLenum mode, GLint first, GLsizei count, GLsizei instances) {
    static const auto next =
        eq::bench::NextGl<void (*)(GLenum, GLint, GLsizei, GLsizei)>("glDrawArraysInstanced");
    eq::bench::CountDraw();
    next(mode, first, count, instances);
}
