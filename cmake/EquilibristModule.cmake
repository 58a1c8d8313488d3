# One static library per source folder, and one test program per test folder.
# A folder's sources are globbed, so adding a file needs no edit here.
include(GoogleTest)

# Each target compiles its sources together, a batch at a time: the headers and templates they share
# are then read and instantiated once per batch rather than once per source, which halves a cold
# build. Two sources of a batch that define the same name at file scope (an anonymous namespace does
# not keep them apart) stop it from compiling as one; cmake/unity-compile then compiles that batch
# in parts, with a warning naming the clash, at the cost of a second compile. Renaming the name, or
# listing one of the two in equilibrist_compile_alone (src/CMakeLists.txt), gets the speed back.
option(EQ_UNITY_BUILD "Compile each target's sources in batches" ON)
set(EQ_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per batch of a unity build (0: the whole target)")

function(equilibrist_unity_build target)
    if(EQ_UNITY_BUILD)
        set(launcher ${PROJECT_SOURCE_DIR}/cmake/unity-compile ${CMAKE_LINKER} ${CMAKE_CXX_COMPILER_LAUNCHER})
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${EQ_UNITY_BATCH_SIZE}
            CXX_COMPILER_LAUNCHER "${launcher}")
    endif()
endfunction()

# Sources that define a name at file scope which another source of their target defines too are
# compiled on their own, outside the batches, so that no batch has to be tried twice.
function(equilibrist_compile_alone)
    set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# equilibrist_module(<target> DIRS <folders under src/...> [DEPS <targets...>] [TEST_DEPS <targets...>] [USES_GL])
# DEPS are the libraries the folder builds on; those of ours are its layers below, and its sources
# may include headers of those folders only (see equilibrist_write_layer_rules).
function(equilibrist_module target)
    cmake_parse_arguments(M "USES_GL" "" "DIRS;DEPS;TEST_DEPS" ${ARGN})
    set(sources)
    foreach(dir ${M_DIRS})
        file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
        list(APPEND sources ${dir_sources})
    endforeach()
    if(sources)
        add_library(${target} STATIC ${sources})
        target_link_libraries(${target} PUBLIC eq_options ${M_DEPS})
        equilibrist_unity_build(${target})
        equilibrist_precompiled_headers(${target} CODE)
    else()
        # A folder whose code is still to come: it has its place in the layers already.
        add_library(${target} INTERFACE)
        target_link_libraries(${target} INTERFACE eq_options ${M_DEPS})
    endif()

    set_property(GLOBAL APPEND PROPERTY EQ_MODULES ${target})
    set_property(GLOBAL PROPERTY EQ_MODULE_DIRS_${target} ${M_DIRS})
    set_property(GLOBAL PROPERTY EQ_MODULE_DEPS_${target} ${M_DEPS})

    foreach(dir ${M_DIRS})
        equilibrist_test_program(${target} ${dir} "${M_TEST_DEPS}" ${M_USES_GL})
    endforeach()
endfunction()

# equilibrist_test_program(<target> <test folder> <test deps> <uses GL> [<long tests>])
# <long tests>, a GoogleTest filter, names the program's tests that run for minutes: CTest starts them
# first, so that on a cold run with few cores they are not what the others end up waiting for.
function(equilibrist_test_program target dir test_deps uses_gl)
    file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
    if(tests)
        string(REPLACE "/" "_" test_name "${dir}")
        set(test_target test_${test_name})
        add_executable(${test_target} ${tests})
        target_link_libraries(${test_target} PRIVATE ${target} ${test_deps} eq_test_support GTest::gtest GTest::gmock)
        set_property(TARGET ${test_target} PROPERTY EQ_TEST_CODE ON)
        equilibrist_unity_build(${test_target})
        equilibrist_precompiled_headers(${test_target} TESTS)
        if(uses_gl)
            target_sources(${test_target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/gl/GlTestDefaults.cpp)
        endif()
        set(others "*")
        if(ARGC GREATER 4)
            gtest_discover_tests(${test_target} TEST_FILTER "${ARGV4}" PROPERTIES COST 1000
                DISCOVERY_TIMEOUT 300
                WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
            set(others "-${ARGV4}")
        endif()
        gtest_discover_tests(${test_target} TEST_FILTER "${others}"
            DISCOVERY_TIMEOUT 300
            WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
    endif()
endfunction()

# The folders a module may include from: its own and those of every module below it.
function(equilibrist_reachable_dirs target out)
    get_property(reached GLOBAL PROPERTY EQ_MODULE_DIRS_${target})
    get_property(deps GLOBAL PROPERTY EQ_MODULE_DEPS_${target})
    get_property(modules GLOBAL PROPERTY EQ_MODULES)
    foreach(dep ${deps})
        if(dep IN_LIST modules)
            equilibrist_reachable_dirs(${dep} below)
            list(APPEND reached ${below})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES reached)
    set(${out} ${reached} PARENT_SCOPE)
endfunction()

# Writes the include rules of every module to `file`, for tools/check-layers: a line per source
# folder, the folder and then every folder its sources may include from.
function(equilibrist_write_layer_rules file)
    get_property(modules GLOBAL PROPERTY EQ_MODULES)
    set(text "# Written by CMake from the modules' DEPS in src/CMakeLists.txt; do not edit.\n")
    foreach(module ${modules})
        get_property(dirs GLOBAL PROPERTY EQ_MODULE_DIRS_${module})
        equilibrist_reachable_dirs(${module} reachable)
        list(JOIN reachable " " allowed)
        foreach(dir ${dirs})
            string(APPEND text "${dir}: ${allowed}\n")
        endforeach()
    endforeach()
    file(WRITE ${file} "${text}")
endfunction()

# A test that fails when a source under `source_root` includes a header of a folder above its own.
function(equilibrist_layer_test name rules source_root)
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/tools/check-layers ${rules} ${source_root})
endfunction()
