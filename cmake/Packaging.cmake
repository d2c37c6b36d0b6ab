# The Debian package, built by `cpack -G DEB` in the build folder (or the
# target "package"). The desktop's menu and icon caches are renewed by the
# triggers of the packages that own them, so no maintainer scripts are needed.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zettlbox)
set(CPACK_PACKAGE_VENDOR "Zettlbox")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Presse-Artikel-Verwaltung - catalogue of press clippings")
set(CPACK_PACKAGE_DESCRIPTION
  "Zettlbox findet Zeitungsausschnitte schnell wieder: ein kurzer Datensatz aus\n"
  "sechs Feldern je Artikel, in sechs Kategorien von Publikationen, mit Suche,\n"
  "Sortierung, Druck und Export. Dazu zbtool für Skripte und Tabellen.\n"
  "Zettlbox keeps a catalogue of press clippings: six short fields per article,\n"
  "six categories of publications, search, sorting, printing and export. It\n"
  "comes with zbtool, a command-line companion for scripts and spreadsheets.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_COMPONENTS_ALL program)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Zettlbox-Entwickler <zettlbox@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Printing goes to the CUPS scheduler through its library, which the program
# opens only when it prints (so no shared-library dependency names it); the
# fonts are those the windows and the printed pages use; Qt's Wayland platform
# serves desktops without an X server.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcups2, cups-daemon, cups-filters, fonts-dejavu-core, qt6-wayland")
find_program(ZB_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(ZB_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6widgets6, libqt6gui6, libqt6core6, libqt6printsupport6, libxcb1, libwayland-client0")
endif()

set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")

include(CPack)
