# Installation (the executable, the desktop entry, the icon in the hicolor
# theme) and the Debian package built from it by `cmake --build build --target package`.
include(GNUInstallDirs)

install(TARGETS ahp-workbench RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/rs.ahp.Workbench.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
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
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Multi-criteria decisions by the Analytic Hierarchy Process\n"
    "States a decision goal, criteria and alternatives, takes pairwise judgements\n"
    "on Saaty's scale and shows weights, consistency, the ranking, a sensitivity\n"
    "and a contribution analysis. The user interface is in Serbian.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries linked (WebKitGTK, GTK, GLib, libsoup, the C++ runtime) come
# from dpkg-shlibdeps; the font is a run-time choice of the page's style
# sheet, which names Carlito first.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-crosextra-carlito")
set(CPACK_STRIP_FILES ON)
include(CPack)
