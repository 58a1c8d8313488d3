# The executable from outside: signals, first starts, silent starts and command lines, and an installed copy.
set(eq_scripts ${PROJECT_SOURCE_DIR}/tests/engine/platform)
add_test(NAME equilibrist.quits_promptly_on_signals
    COMMAND sh ${eq_scripts}/quit-signals.sh $<TARGET_FILE:equilibrist>)
add_test(NAME equilibrist.first_start_says_what_is_wrong
    COMMAND sh ${eq_scripts}/first-start.sh $<TARGET_FILE:equilibrist> ${PROJECT_SOURCE_DIR}/tools/play)
add_test(NAME equilibrist.headless_runs_never_load_the_sound_library
    COMMAND sh ${eq_scripts}/silent-start.sh $<TARGET_FILE:equilibrist>)
add_test(NAME equilibrist.installs_and_finds_its_assets
    COMMAND sh ${eq_scripts}/install.sh ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR})
set_tests_properties(equilibrist.quits_promptly_on_signals equilibrist.first_start_says_what_is_wrong
    equilibrist.headless_runs_never_load_the_sound_library equilibrist.installs_and_finds_its_assets
    PROPERTIES TIMEOUT 300)
