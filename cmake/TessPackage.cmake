# Installing (cmake --install) and the Debian package (cpack -G DEB): the programs in bin/, and
# for the maker its desktop file, the project file type, the icons and the help page, which
# dpkg's triggers register with the MIME and desktop databases.
include(GNUInstallDirs)

foreach(program tessmaker tessplay tessflash tesspack tessinfo tesssetup)
    if(TARGET ${program})
        install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
endforeach()

# The Flash host module the maker opens with its first Flash slide, where it looks for it.
if(TARGET tessmaker AND TARGET tessflash_host)
    install(TARGETS tessflash_host LIBRARY DESTINATION lib/tessavue)
endif()

if(TARGET tessmaker)
    set(desktop ${PROJECT_SOURCE_DIR}/maker/app/desktop)
    install(FILES ${desktop}/tessmaker.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${desktop}/tessavue-project.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
    install(FILES ${desktop}/tessavue.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    install(FILES ${desktop}/application-x-tessavue-project.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes)
    install(FILES ${PROJECT_SOURCE_DIR}/maker/app/help/index.html
        DESTINATION ${CMAKE_INSTALL_DATADIR}/tessavue/help)
endif()

# The Flash component: Ruffle's files, fetched by scripts/install-deps, where tessflash looks.
if(TARGET tessflash AND DEFINED TESS_FLASH_RUNTIME_DIR AND EXISTS "${TESS_FLASH_RUNTIME_DIR}/ruffle.js")
    install(DIRECTORY ${TESS_FLASH_RUNTIME_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tessavue/flash)
endif()

set(CPACK_PACKAGE_NAME tessavue)
set(CPACK_PACKAGE_VENDOR "Tessavue")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Screensaver and slideshow maker for pictures, animations, video and music")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tessavue developers <tessavue@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the programs link, found by dpkg-shlibdeps; the rest is what they start.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "shared-mime-info, xdg-utils, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xscreensaver, gstreamer1.0-libav, libwmf-bin")
set(CPACK_GENERATOR DEB)
include(CPack)
