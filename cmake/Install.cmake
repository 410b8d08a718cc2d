# What `cmake --install` puts in place, and the Debian package CPack makes of it.
include(GNUInstallDirs)

set(PACKAGING ${CMAKE_SOURCE_DIR}/packaging)

# The folders an install makes on its way (share/man/man1, share/doc/tessarin, …) get
# rwxr-xr-x whatever the installer's umask: under umask 000 they would be open to every
# user's writes, in the system and in the package CPack stages from them.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS tessarin-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The man pages carry the version; Debian keeps them compressed. -n leaves the time out,
# so the same sources give the same bytes.
find_program(GZIP gzip REQUIRED)
set(MAN_PAGES tessarin-cli)
if(TESSARIN_GUI)
  list(APPEND MAN_PAGES tessarin)
endif()
set(MAN_OUTPUTS)
foreach(page ${MAN_PAGES})
  configure_file(${PACKAGING}/man/${page}.1.in ${CMAKE_BINARY_DIR}/man/${page}.1 @ONLY)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/man/${page}.1.gz
    COMMAND ${GZIP} -9 -n -f -k ${CMAKE_BINARY_DIR}/man/${page}.1
    DEPENDS ${CMAKE_BINARY_DIR}/man/${page}.1
    COMMENT "Compressing the man page of ${page}")
  list(APPEND MAN_OUTPUTS ${CMAKE_BINARY_DIR}/man/${page}.1.gz)
endforeach()
add_custom_target(man_pages ALL DEPENDS ${MAN_OUTPUTS})
install(FILES ${MAN_OUTPUTS} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The package is native (its version has no Debian revision), so its history is
# changelog.gz, and copyright names the licence of the program and of the data it embeds in
# the machine-readable form.
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/doc/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
  COMMAND ${GZIP} -9 -n -c ${PACKAGING}/changelog > ${CMAKE_BINARY_DIR}/doc/changelog.gz
  DEPENDS ${PACKAGING}/changelog
  COMMENT "Compressing the changelog")
add_custom_target(changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog.gz)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${PACKAGING}/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/tessarin)
# The reference and the screenshots the README links to, beside it, so that its links hold.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/tessarin/docs
        FILES_MATCHING PATTERN "*.md" PATTERN "*.png")
# bash-completion loads a program's completion from here, by the program's name, when it is
# first completed.
install(FILES ${PACKAGING}/bash-completion/tessarin-cli
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions)

if(TESSARIN_GUI)
  install(TARGETS tessarin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PACKAGING}/${TESSARIN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
  install(FILES ${PACKAGING}/${TESSARIN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
  install(FILES ${PACKAGING}/${TESSARIN_APP_ID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/mime/packages
          RENAME ${TESSARIN_APP_ID}.xml)
  install(DIRECTORY ${PACKAGING}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons)

  # A direct install (no DESTDIR, so not a package being staged) tells the desktop at
  # once: the file types and the entry that opens them. A Debian package leaves this to
  # the triggers of shared-mime-info and desktop-file-utils.
  install(CODE [[
    if("$ENV{DESTDIR}" STREQUAL "")
      find_program(UPDATE_MIME update-mime-database)
      find_program(UPDATE_DESKTOP update-desktop-database)
      if(UPDATE_MIME)
        execute_process(COMMAND ${UPDATE_MIME} "${CMAKE_INSTALL_PREFIX}/share/mime")
      endif()
      if(UPDATE_DESKTOP)
        execute_process(COMMAND ${UPDATE_DESKTOP} -q "${CMAKE_INSTALL_PREFIX}/share/applications")
      endif()
    endif()
  ]])
endif()

# `make package`: a Debian package of the install above. Its dependencies are read from
# the libraries the programs link (Qt 6, the C++ run-time), plus the fonts the fixed
# layout's captions are measured in, which no library names.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessarin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Atari Tessarin")
# A build folder configured before keeps the earlier default, an address on no mail host.
if(TESSARIN_PACKAGE_CONTACT STREQUAL "Atari Tessarin developers <tessarin@localhost>")
  unset(TESSARIN_PACKAGE_CONTACT CACHE)
endif()
set(TESSARIN_PACKAGE_CONTACT "The Atari Tessarin developers <noreply@atari-tessarin.github.io>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT ${TESSARIN_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the character sets of Atari 8-bit computers")
# Lines of a Debian description stay within 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Atari Tessarin draws the fonts of Atari 8-bit computers in Graphics 0 and"
    "Graphics 12, tries them out on a screen mock-up and exports them as source"
    "text or pictures. tessarin-cli writes the same exports for build scripts.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TESSARIN_GUI)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-dejavu-extra")
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
