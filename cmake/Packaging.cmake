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
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "cotton-candy game for young children
 Sugarcloud lets a young child pick a shape, a stick and a flavour, spin the
 cotton on the machine, decorate the candy with stickers, toys, a bag and a
 bow, and eat it one bite per tap. Made for touch screens; a mouse works too.
 All art and sound are made by the game; it needs no network.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Added to what dpkg-shlibdeps finds: the text is set in Comic Neue, found in the system's fonts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comic-neue")

include(CPack)
