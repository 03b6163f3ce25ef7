# `cpack` in a build folder makes the Debian package sugarcloud_<version>_<arch>.deb from the
# install rules, installed under /usr. Its dependencies are worked out by dpkg-shlibdeps from the
# libraries the game links, plus the font it draws its text with.
set(SUGARCLOUD_PACKAGE_CONTACT "The Sugarcloud developers <sugarcloud@users.noreply.github.com>" CACHE STRING
  "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sugarcloud)
set(CPACK_PACKAGE_VENDOR "The Sugarcloud developers")
set(CPACK_PACKAGE_CONTACT ${SUGARCLOUD_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cotton-candy game for young children")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${SUGARCLOUD_HOMEPAGE})
# The synopsis is CPACK_PACKAGE_DESCRIPTION_SUMMARY; this is only the text under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Sugarcloud lets a young child pick a shape, a stick and a flavour, spin the
cotton on the machine, decorate the candy with stickers, toys, a bag and a
bow, and eat it one bite per tap. Made for touch screens; a mouse works too.
All art and sound are made by the game; it needs no network.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Added to what dpkg-shlibdeps finds: the text is set in Comic Neue, found in the system's fonts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comic-neue")

# What Debian asks of every package beside the program: the copyright, a changelog and a manual
# page. The page's options are the executable's own table (--help=man), so it says what --help says.
find_program(GZIP gzip REQUIRED)
set(doc ${CMAKE_BINARY_DIR}/packaging)
string(TIMESTAMP SUGARCLOUD_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${doc}/changelog @ONLY)
add_custom_command(OUTPUT ${doc}/sugarcloud.6.gz ${doc}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:sugarcloud> -DTEMPLATE=${CMAKE_SOURCE_DIR}/packaging/sugarcloud.6.in
    -DOUT=${doc}/sugarcloud.6 -DSUGARCLOUD_RELEASE_DATE=${SUGARCLOUD_RELEASE_DATE} -DPROJECT_VERSION=${PROJECT_VERSION}
    -DSUGARCLOUD_HOMEPAGE=${SUGARCLOUD_HOMEPAGE} -P ${CMAKE_SOURCE_DIR}/packaging/ManPage.cmake
  COMMAND ${GZIP} -9nf ${doc}/sugarcloud.6
  COMMAND ${GZIP} -9nc ${doc}/changelog > ${doc}/changelog.gz
  DEPENDS sugarcloud ${CMAKE_SOURCE_DIR}/packaging/sugarcloud.6.in ${CMAKE_SOURCE_DIR}/packaging/ManPage.cmake
    ${doc}/changelog
  VERBATIM)
add_custom_target(sugarcloud_docs ALL DEPENDS ${doc}/sugarcloud.6.gz ${doc}/changelog.gz)
install(FILES ${doc}/sugarcloud.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${doc}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/sugarcloud)

include(CPack)
