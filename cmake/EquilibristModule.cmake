# One static library per source folder, and one test program per test folder.
# A folder's sources are globbed, so adding a file needs no edit here.
include(GoogleTest)

# equilibrist_module(<target> DIRS <folders under src/...> [DEPS <targets...>] [TEST_DEPS <targets...>] [USES_GL])
# Folders that call each other both ways share one library; each keeps its own test program.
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
    else()
        add_library(${target} INTERFACE)
        target_link_libraries(${target} INTERFACE eq_options ${M_DEPS})
    endif()

    foreach(dir ${M_DIRS})
        equilibrist_test_program(${target} ${dir} "${M_TEST_DEPS}" ${M_USES_GL})
    endforeach()
endfunction()

function(equilibrist_test_program target dir test_deps uses_gl)
    file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
    if(tests)
        string(REPLACE "/" "_" test_name "${dir}")
        set(test_target test_${test_name})
        add_executable(${test_target} ${tests})
        target_link_libraries(${test_target} PRIVATE ${target} ${test_deps} eq_test_support GTest::gtest GTest::gmock)
        if(uses_gl)
            target_sources(${test_target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/gl/GlTestDefaults.cpp)
        endif()
        gtest_discover_tests(${test_target}
            DISCOVERY_TIMEOUT 300
            WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
    endif()
endfunction()
