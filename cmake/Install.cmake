# What `cmake --install` lays out under the prefix, the way desktops look for it:
#   games/sugarcloud                                 the game (Debian's place for games)
#   share/sugarcloud/{art,sound}/                    the generated assets (found relative to bin/)
#   share/applications/<id>.desktop                  the menu entry
#   share/icons/hicolor/<n>x<n>/apps/<id>.png        the icon, drawn by the art generator
#   share/metainfo/<id>.metainfo.xml                 the software centres' description
#   share/man/man6/sugarcloud.6.gz                   the manual page, from the flag table
#   share/doc/sugarcloud/{copyright,changelog.gz}    what Debian asks of every package
include(GNUInstallDirs)
# From games/ the assets are ../share/sugarcloud, as they would be from bin/.
set(SUGARCLOUD_INSTALL_BINDIR games)

set(SUGARCLOUD_APP_ID "io.github.sugarcloud.Sugarcloud")
set(SUGARCLOUD_ICON_SIZES 16 32 48 64 128 256 512)
set(SUGARCLOUD_HOMEPAGE "https://sugarcloud.github.io/" CACHE STRING "The game's home page, for the metainfo and the package")
set(SUGARCLOUD_SCREENSHOT_URL "https://sugarcloud.github.io/screenshots" CACHE STRING
  "Where making.png, machine.png, decorating.png and eating.png (scripts/package.sh makes them) are published")
# Honours SOURCE_DATE_EPOCH, so a package built twice from one commit says the same.
string(TIMESTAMP SUGARCLOUD_RELEASE_DATE "%Y-%m-%d" UTC)

set(SUGARCLOUD_DESKTOP_FILE ${CMAKE_BINARY_DIR}/packaging/${SUGARCLOUD_APP_ID}.desktop)
set(SUGARCLOUD_METAINFO_FILE ${CMAKE_BINARY_DIR}/packaging/${SUGARCLOUD_APP_ID}.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/packaging/sugarcloud.desktop.in ${SUGARCLOUD_DESKTOP_FILE} @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/sugarcloud.metainfo.xml.in ${SUGARCLOUD_METAINFO_FILE} @ONLY)

# The generated assets; the icons go to the icon theme instead. An artist's file of the same name
# in the source tree's assets/ is installed over the generated one, as the game prefers it there.
set(SUGARCLOUD_INSTALL_ASSETDIR ${CMAKE_INSTALL_DATADIR}/sugarcloud)
# The music goes as Ogg Vorbis (6.2 MiB of WAV, under 400 KiB), made by src/content/sound when
# oggenc is there; the short effects stay WAV, small already and read without decoding.
find_program(SUGARCLOUD_OGGENC oggenc)
set(sugarcloud_music_wav)
if(SUGARCLOUD_OGGENC AND NOT SUGARCLOUD_SANITIZE)
  set(sugarcloud_music_wav REGEX "/music\\.wav$" EXCLUDE)
  install(FILES ${CMAKE_BINARY_DIR}/assets-web/sound/music.ogg DESTINATION ${CMAKE_INSTALL_DATADIR}/sugarcloud/sound)
endif()
install(DIRECTORY ${SUGARCLOUD_ASSET_DIR}/art ${SUGARCLOUD_ASSET_DIR}/sound
  DESTINATION ${SUGARCLOUD_INSTALL_ASSETDIR}
  PATTERN "app_icon_*" EXCLUDE
  PATTERN "*.tmp" EXCLUDE
  ${sugarcloud_music_wav})
foreach(kind art sound)
  if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/assets/${kind})
    install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/${kind} DESTINATION ${SUGARCLOUD_INSTALL_ASSETDIR})
  endif()
endforeach()

foreach(size IN LISTS SUGARCLOUD_ICON_SIZES)
  install(FILES ${SUGARCLOUD_ASSET_DIR}/art/app_icon_${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${SUGARCLOUD_APP_ID}.png)
endforeach()
install(FILES ${SUGARCLOUD_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${SUGARCLOUD_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
