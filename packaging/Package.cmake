# The Debian package (scripts/package): CPack's DEB generator over the same
# install rules as `cmake --install`, with the game in /usr/games, where
# Debian keeps games, instead of bin. The game finds its data one folder up
# from its own (../share/velin), so /usr/games/velin reads /usr/share/velin.
install(TARGETS velin RUNTIME DESTINATION games COMPONENT Debian EXCLUDE_FROM_ALL)
# The lintian warnings the package keeps, each with its reason (the README
# lists them too).
install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME velin
  COMPONENT Debian EXCLUDE_FROM_ALL)

set(VELIN_PACKAGE_MAINTAINER "The Velin developers <velin@example.org>"
    CACHE STRING "The Maintainer field of the Debian package")

# /usr/share/doc/velin/copyright in Debian's machine-readable format, made
# from LICENSE so that the licence is written once, followed by the
# paragraphs of the picture library's sources (data/Library/COPYING).
function(velin_write_copyright output)
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
  if(NOT licence MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(.+)\n\n(Permission is hereby granted.+)$")
    message(FATAL_ERROR "LICENSE is not the MIT licence text this build knows how to turn into debian/copyright")
  endif()
  set(holders "${CMAKE_MATCH_1}")
  set(comment "${CMAKE_MATCH_2}")
  set(terms "${CMAKE_MATCH_3}")
  # A field's continuation lines start with a blank; an empty line is " .".
  foreach(part comment terms)
    string(STRIP "${${part}}" text)
    string(REPLACE "\n\n" "\n.\n" text "${text}")
    string(REPLACE "\n" "\n " text "${text}")
    set(${part} "${text}")
  endforeach()
  file(WRITE ${output}
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
    "Upstream-Name: velin\n"
    "\n"
    "Files: *\n"
    "Copyright: ${holders}\n"
    "License: Expat\n"
    "Comment:\n ${comment}\n"
    "\n"
    "License: Expat\n"
    " ${terms}\n")
  file(READ ${PROJECT_SOURCE_DIR}/data/Library/COPYING library)
  file(APPEND ${output} "\n${library}")
endfunction()
velin_write_copyright(${PROJECT_BINARY_DIR}/packaging/copyright)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE
  ${PROJECT_SOURCE_DIR}/data/Library/COPYING)

# The changelog, compressed as Debian does (see docs/man).
set(velin_changelog ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${velin_changelog}
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/changelog ${PROJECT_BINARY_DIR}/packaging/changelog
  COMMAND gzip -9nf ${PROJECT_BINARY_DIR}/packaging/changelog
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(velin_changelog ALL DEPENDS ${velin_changelog})
install(FILES ${PROJECT_BINARY_DIR}/packaging/copyright ${velin_changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Everything `cmake --install` installs but the game in bin, and what only
# the package has.
set(CPACK_INSTALL_CMAKE_PROJECTS
  "${PROJECT_BINARY_DIR};velin;Unspecified;/"
  "${PROJECT_BINARY_DIR};velin;Debian;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELIN_PACKAGE_MAINTAINER}")
# The libraries come from dpkg-shlibdeps; these are what the game loads or
# uses without linking them: the fonts its boards are drawn in, GStreamer's
# plug-ins that play its WAV sounds, the Qt translations that make the
# toolkit's own dialogs speak Japanese, and Qt's SVG image reader, with which
# velin-generate reads drawings.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "fonts-ipafont-gothic, fonts-ipafont-mincho, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, qt6-translations-l10n, libqt6svg6")
# Help → the maker's home page hands the address to the desktop's browser.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "illustration logic puzzle (nonogram) game")
set(CPACK_PACKAGE_DESCRIPTION [=[
Velin is a desktop game of illustration puzzles, also known as nonograms,
griddlers or paint by numbers. Every row and column of the grid carries the
lengths of its runs of filled cells; fill the grid by them and a picture
appears. Solve a puzzle with the mouse against the clock, let the computer
solve it by pure line logic, check a numbered set of puzzle files in one
batch, suspend a puzzle and restore it later, register new puzzles from typed
clues or by drawing the picture, and print puzzles and blank grids. All texts
of the game are Japanese.

The package also holds velin-check, which solves puzzle files without a
window, velin-import, which brings puzzles in from the formats people share,
and velin-generate, which makes new puzzles with exactly one picture at a
chosen difficulty, from random pictures or from an image.

イラスト・パズル『べ り ん』: お絵かきロジック（ののぐらむ）のゲーム

縦と横の数字をヒントに升目を塗りつぶすと、絵が現れます。時間を計りながら
マウスで解く、コンピュータに論理だけで解かせる、番号の続く問題ファイルを
まとめて検査する、途中で中断して後から再開する、数字の入力や絵から新しい
問題を登録する、問題と升目枠を印刷する、ことができます。]=])

include(CPack)
