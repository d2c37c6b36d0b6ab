# Installation as a desktop program: both executables, the desktop entry and
# the icon in the sizes the desktop looks for. Everything is in the component
# "program", which is also what the Debian package holds.
include(GNUInstallDirs)

install(TARGETS zettlbox zbtool
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/zettlbox.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT program)
foreach(size 48 64 128)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/zettlbox-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME zettlbox.png COMPONENT program)
endforeach()

include(Packaging)
