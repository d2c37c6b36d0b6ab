# Installation as a desktop program: both executables, the desktop entry, the
# icon in the sizes the desktop looks for and as a scalable picture, the
# AppStream entry of software centres, the manual pages, copyright and
# changelog. Everything is in the component "program", which is also what the
# Debian package holds.
include(GNUInstallDirs)

install(TARGETS zettlbox zbtool
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
# Qt's print support for the preview, opened by the program when it is asked.
install(TARGETS zb_preview_module LIBRARY DESTINATION ${ZB_PREVIEW_MODULE_DIR} COMPONENT program
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/zettlbox.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT program)
foreach(size 48 64 128)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/zettlbox-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME zettlbox.png COMPONENT program)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/zettlbox.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT program)
# The type of collection files, by name and by content, so that file managers
# open them with the program; shared-mime-info's trigger renews its cache.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/zettlbox-mime.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME zettlbox.xml COMPONENT program)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/org.example.zettlbox.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT program)

# The manual pages (English, and German beside them) and the changelog go
# compressed as Debian wants them: gzip -9 without a time stamp, so that the
# same sources give the same package.
find_program(ZB_GZIP gzip REQUIRED)
set(zb_docs_dir ${PROJECT_BINARY_DIR}/packaging)
set(zb_compressed)
function(zb_compress source target)
  get_filename_component(dir ${zb_docs_dir}/${target} DIRECTORY)
  add_custom_command(OUTPUT ${zb_docs_dir}/${target}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${zb_docs_dir}/${target}
    COMMAND ${ZB_GZIP} -9nf ${zb_docs_dir}/${target}
    DEPENDS ${source} VERBATIM)
  set(zb_compressed ${zb_compressed} ${zb_docs_dir}/${target}.gz PARENT_SCOPE)
endfunction()
foreach(page zettlbox zbtool)
  zb_compress(${PROJECT_SOURCE_DIR}/packaging/man/${page}.1 man/man1/${page}.1)
  zb_compress(${PROJECT_SOURCE_DIR}/packaging/man/de/${page}.1 man/de/man1/${page}.1)
endforeach()
zb_compress(${PROJECT_SOURCE_DIR}/packaging/changelog doc/changelog)
add_custom_target(zb_packaging_docs ALL DEPENDS ${zb_compressed})
install(DIRECTORY ${zb_docs_dir}/man/ DESTINATION ${CMAKE_INSTALL_MANDIR} COMPONENT program
  FILES_MATCHING PATTERN "*.gz")
install(FILES ${zb_docs_dir}/doc/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/copyright
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zettlbox COMPONENT program)

