# Installing the game like any Linux game, and its Debian package.
#   make install PREFIX=/usr/local [DESTDIR=...]   (cmake --install build --prefix ...)
#   make package                                   (cpack -G DEB in build/)
# The program finds its data from its own folder (GD_DATA_FROM_PROGRAM), so the installed
# tree works under any prefix and after DESTDIR. Included from the top CMakeLists.txt.

include(GNUInstallDirs)

# The desktop entry's, icon's and AppStream component's name (reverse domain, lower case).
set(GD_APP_ID "io.github.glimmerdeep.glimmerdeep" CACHE STRING "Desktop and AppStream id")
set(GD_INSTALL_GAMESDIR "games" CACHE STRING "Program folder under the prefix")
set(GD_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/glimmerdeep")
set(GD_INSTALL_DOCDIR "${CMAKE_INSTALL_DATADIR}/doc/glimmerdeep")
set(GD_RELEASE_DATE "2026-12-18")
set(GD_RELEASE_DATE_RFC2822 "Fri, 18 Dec 2026 12:00:00 +0000")
set(GD_MAINTAINER "Glimmerdeep developers <glimmerdeep@example.invalid>" CACHE STRING
    "Maintainer of the Debian package")
set(GD_LICENSE "not chosen yet: all rights reserved by the Glimmerdeep developers" CACHE STRING
    "The licence named in the package's copyright file")

file(RELATIVE_PATH GD_DATA_FROM_PROGRAM "/${GD_INSTALL_GAMESDIR}" "/${GD_INSTALL_DATADIR}")
set(GD_DATA_FROM_PROGRAM "${GD_DATA_FROM_PROGRAM}/")
target_compile_definitions(glimmerdeep PRIVATE
  GD_VERSION="${PROJECT_VERSION}" GD_APP_ID="${GD_APP_ID}"
  GD_DATA_FROM_PROGRAM="${GD_DATA_FROM_PROGRAM}")

# The marker that tells the program it runs from its build folder, where it keeps writing
# into the Dat/ beside it. It is never installed.
file(GENERATE OUTPUT "$<TARGET_FILE_DIR:glimmerdeep>/glimmerdeep-build-folder"
     CONTENT "Written by the build: the glimmerdeep beside this file keeps its save file and its recording in Dat/.\n")

set(GD_DIST "${CMAKE_BINARY_DIR}/dist")
configure_file(dist/glimmerdeep.desktop.in "${GD_DIST}/${GD_APP_ID}.desktop" @ONLY)
configure_file(dist/glimmerdeep.metainfo.xml.in "${GD_DIST}/${GD_APP_ID}.metainfo.xml" @ONLY)
configure_file(dist/glimmerdeep.6.in "${GD_DIST}/glimmerdeep.6" @ONLY)
configure_file(dist/copyright.in "${GD_DIST}/copyright" @ONLY)
configure_file(dist/changelog.in "${GD_DIST}/changelog" @ONLY)

# Debian wants the manual page and the changelog compressed, without a time stamp.
find_program(GD_GZIP gzip REQUIRED)
foreach(name glimmerdeep.6 changelog)
  add_custom_command(OUTPUT "${GD_DIST}/${name}.gz"
    COMMAND "${GD_GZIP}" -9nkf "${GD_DIST}/${name}"
    DEPENDS "${GD_DIST}/${name}" VERBATIM)
endforeach()
add_custom_target(gd_dist ALL DEPENDS "${GD_DIST}/glimmerdeep.6.gz" "${GD_DIST}/changelog.gz")

install(TARGETS glimmerdeep RUNTIME DESTINATION "${GD_INSTALL_GAMESDIR}")
install(DIRECTORY Dat/ DESTINATION "${GD_INSTALL_DATADIR}"
  FILES_MATCHING PATTERN "data1.dat" PATTERN "data2.dat" PATTERN "M*.mid" PATTERN "W*.wav")
install(FILES "${GD_DIST}/${GD_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${GD_DIST}/${GD_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES "assets/icons/glimmerdeep-${size}.png"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
    RENAME "${GD_APP_ID}.png")
endforeach()
install(FILES "${GD_DIST}/glimmerdeep.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${GD_DIST}/copyright" "${GD_DIST}/changelog.gz" DESTINATION "${GD_INSTALL_DOCDIR}")

# The Debian package: the game's files under /usr, the libraries found by dpkg-shlibdeps and
# the packages the game looks up by name at run time.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "glimmerdeep")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "${GD_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle-action game: take every jewel of the deep castle")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"On a board of 15 by 12 cells the heroine, Tiro, climbs ladders, falls and
takes every jewel of a stage, making stones to her left or right to build
footholds, cut off falls and hold off up to five monsters.

110 stages (ten lessons and a hundred main stages) are reached through a
castle hall. A stage editor with test play, a recorder for test plays,
story scenes and music come with it.")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "timgm6mb-soundfont, fonts-comic-neue, fonts-ipafont-gothic, zenity")
include(CPack)
