# The library headers nearly every source reads (the standard library, nlohmann-json, GLM, and in the
# test programs GoogleTest) are parsed once, into two precompiled headers that every target of ours
# reuses: one for code, one for tests. A target reuses a header only when it is compiled with the same
# flags and definitions, so each header is built on the same eq_options (and GoogleTest's flags) as its
# users; GCC's -Winvalid-pch, an error where warnings are, says so should one ever be refused.
# Bullet is left out: only the few physics sources read it.
option(EQ_PRECOMPILED_HEADERS "Precompile the heavy library headers once for every target" ON)

set(eq_code_headers <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory>
    <optional> <set> <string> <string_view> <unordered_map> <utility> <vector>
    <nlohmann/json.hpp>
    <glm/vec2.hpp> <glm/vec3.hpp> <glm/vec4.hpp> <glm/mat4x4.hpp> <glm/geometric.hpp>
    <glm/gtc/quaternion.hpp>)
set(eq_test_headers ${eq_code_headers} <gtest/gtest.h> <gmock/gmock.h>)

# SDL2_mixer's flags define feature macros (_REENTRANT, _DEFAULT_SOURCE, _XOPEN_SOURCE) for every
# target above the audio; a header precompiled without them is refused there, so every target gets
# them. With g++'s own _GNU_SOURCE they change nothing else.
target_compile_options(eq_options INTERFACE ${SDL2_MIXER_CFLAGS_OTHER})

# ccache caches a compile that reads a precompiled header only when told to take the header as it is.
if(EQ_PRECOMPILED_HEADERS AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
    set(CMAKE_CXX_COMPILER_LAUNCHER env
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

if(EQ_PRECOMPILED_HEADERS)
    set(eq_pch_source ${PROJECT_BINARY_DIR}/generated/PrecompiledHeader.cpp)
    file(WRITE ${eq_pch_source} "// Only there to carry a precompiled header.\n")
    add_library(eq_pch_code STATIC ${eq_pch_source})
    target_link_libraries(eq_pch_code PRIVATE eq_options glm::glm nlohmann_json::nlohmann_json)
    target_precompile_headers(eq_pch_code PRIVATE ${eq_code_headers})
    add_library(eq_pch_tests STATIC ${eq_pch_source})
    target_link_libraries(eq_pch_tests PRIVATE eq_options glm::glm nlohmann_json::nlohmann_json
        GTest::gtest GTest::gmock)
    target_precompile_headers(eq_pch_tests PRIVATE ${eq_test_headers})
    set_property(TARGET eq_pch_tests PROPERTY EQ_TEST_CODE ON)
endif()

# equilibrist_precompiled_headers(<target> CODE|TESTS)
function(equilibrist_precompiled_headers target kind)
    if(EQ_PRECOMPILED_HEADERS)
        string(TOLOWER ${kind} kind)
        target_precompile_headers(${target} REUSE_FROM eq_pch_${kind})
    endif()
endfunction()
