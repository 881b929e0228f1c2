# Installation (the executable, the desktop entry, the icon in the hicolor
# theme) and the Debian package built from it by `cmake --build build --target package`.
include(GNUInstallDirs)

install(TARGETS ahp-workbench RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/rs.ahp.Workbench.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The version a software centre shows comes from the project's.
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/rs.ahp.Workbench.metainfo.xml.in
               ${CMAKE_CURRENT_BINARY_DIR}/rs.ahp.Workbench.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/rs.ahp.Workbench.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${AHP_ICON_SIZES})
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/apps/ahp-workbench.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${AHP_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ahp-workbench)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "AHP Workbench")
set(CPACK_PACKAGE_CONTACT "AHP Workbench <ahp-workbench@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Multi-criteria decisions by the Analytic Hierarchy Process")
set(CPACK_PACKAGE_DESCRIPTION
    "States a decision goal, criteria and alternatives, takes pairwise judgements on "
    "Saaty's scale and shows the weights, their consistency, the ranking, a sensitivity "
    "and a contribution analysis. Models are saved as JSON files. The user interface "
    "is in Serbian.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries linked (WebKitGTK, GTK, GLib, libsoup, the C++ runtime) come
# from dpkg-shlibdeps. The font is no link-time dependency: the page's style
# sheet names Carlito, the metric twin of the font it was designed with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-crosextra-carlito")
set(CPACK_STRIP_FILES ON)
include(CPack)
