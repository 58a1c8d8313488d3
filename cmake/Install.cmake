# cmake --install puts the game under a prefix: the executable in bin/, the assets and the sounds the
# build generates in share/equilibrist/, a menu entry and an icon where desktops look for them. The
# executable finds the assets from where it runs, so the prefix can change at install time.
include(GNUInstallDirs)

set(EQ_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/equilibrist)
# The data folder seen from the executable's folder, both relative to the prefix.
file(RELATIVE_PATH eq_data_from_bin /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${EQ_INSTALL_DATA_DIR})
target_compile_definitions(engine_platform PRIVATE EQ_INSTALLED_DATA="${eq_data_from_bin}")

install(TARGETS equilibrist RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/Resources DESTINATION ${EQ_INSTALL_DATA_DIR}/assets)
install(DIRECTORY ${PROJECT_BINARY_DIR}/generated/Resources DESTINATION ${EQ_INSTALL_DATA_DIR}/generated)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/equilibrist.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/equilibrist.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
