# Install rules and the Debian package of the desktop program. `cmake --install build
# --prefix DIR` puts the program in DIR/bin, its content in DIR/share/roe-roller (where the
# program looks for it from its own prefix), and the desktop entry, icons, AppStream
# metadata, man page and copyright where a desktop and its package manager expect them.
# `cpack --config build/CPackConfig.cmake` makes roe-roller_VERSION_ARCH.deb.
include(GNUInstallDirs)
# The documentation folder is named after the package, not the CMake project.
set(RR_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/roe-roller)
# Debian keeps games in /usr/games; the package's build sets this to "games" (scripts/package.sh).
set(RR_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING "Where the program is installed, under the prefix")

set(RR_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(RR_APP_ID net.roeroller.RoeRoller)

install(TARGETS roe-roller RUNTIME DESTINATION ${RR_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/roe-roller)
install(FILES ${RR_PACKAGING}/roe-roller.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${RR_PACKAGING}/${RR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256 512)
  install(FILES ${RR_PACKAGING}/icons/roe-roller-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME roe-roller.png)
endforeach()
install(FILES ${RR_PACKAGING}/copyright DESTINATION ${RR_DOCDIR})

# The man page is made from the program's own --help and --version, so it lists exactly the
# options the program takes.
find_program(RR_HELP2MAN help2man)
find_program(RR_GZIP gzip)
if(RR_HELP2MAN AND RR_GZIP)
  set(RR_MAN ${CMAKE_BINARY_DIR}/packaging/roe-roller.6)
  add_custom_command(OUTPUT ${RR_MAN}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND ${RR_HELP2MAN} --section=6 --no-info --no-discard-stderr
            --name "a casual game: steer a fisherman, roll over fish, sell their roe"
            --include ${RR_PACKAGING}/roe-roller.h2m --output ${RR_MAN} $<TARGET_FILE:roe-roller>
    COMMAND ${RR_GZIP} -9nf ${RR_MAN}
    DEPENDS roe-roller ${RR_PACKAGING}/roe-roller.h2m
    COMMENT "Writing the man page from roe-roller --help")
  add_custom_target(rr_man ALL DEPENDS ${RR_MAN}.gz)
  install(FILES ${RR_MAN}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  # Debian's own changelog of a native package, compressed as its policy asks.
  set(RR_CHANGELOG ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
  add_custom_command(OUTPUT ${RR_CHANGELOG}
    COMMAND ${RR_GZIP} -9nc ${RR_PACKAGING}/changelog > ${RR_CHANGELOG}
    DEPENDS ${RR_PACKAGING}/changelog)
  add_custom_target(rr_changelog ALL DEPENDS ${RR_CHANGELOG})
  install(FILES ${RR_CHANGELOG} DESTINATION ${RR_DOCDIR})
else()
  message(STATUS "help2man or gzip not found: no man page in the install")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME roe-roller)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Roe Roller developers <developers@roeroller.net>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual 3D game: steer a fisherman, roll over fish, sell their roe")
set(CPACK_PACKAGE_DESCRIPTION "A casual 3D game played with one thumb. The roller a fisherman pushes runs
over the fish lying in a small level; they dent and squeeze out roe, which he
collects and sells for gold to buy upgrades and plots of land. Progress is
saved between runs.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries the program links come from dpkg-shlibdeps; the font it draws its text
# with is read at run time, so it is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
