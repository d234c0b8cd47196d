# The Debian package: `cpack -G DEB` in a build folder writes rabbitrun_<version>_<arch>.deb,
# laid out under /usr as a Debian game expects, its Depends worked out by dpkg-shlibdeps.
set(RABBITRUN_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/rabbitrun)
set(RABBITRUN_CHANGELOG_GZ ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(
    OUTPUT ${RABBITRUN_CHANGELOG_GZ}
    COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/app/desktop/install/changelog > ${RABBITRUN_CHANGELOG_GZ}
    DEPENDS ${PROJECT_SOURCE_DIR}/app/desktop/install/changelog
    VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${RABBITRUN_CHANGELOG_GZ})
install(FILES ${PROJECT_SOURCE_DIR}/app/desktop/install/copyright ${RABBITRUN_CHANGELOG_GZ}
        DESTINATION ${RABBITRUN_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rabbitrun)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Rabbit Run developers <dev@rabbitrun.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-scrolling endless runner with a jumping rabbit")
set(CPACK_PACKAGE_DESCRIPTION
    "A rabbit runs through four worlds (cave, forest, garden, palace), jumps and\n\
double-jumps over gaps, spikes, walking enemies and missiles, and collects\n\
coins, lottery tickets and timed props. Between runs the player arms start\n\
items, shops, upgrades props, wears costumes and spins a lucky wheel.\n\
The game speaks Chinese and English, following the locale.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The game's own library lives in its private folder; dpkg-shlibdeps looks there for it
# instead of asking which package provides it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${RABBITRUN_INSTALL_PRIVATE_LIBDIR})
include(CPack)
