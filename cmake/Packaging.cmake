# Installing, and the Debian packages made from it with CPack: the launcher with its icon and
# menu entry in one package, the demo operator in another.
include(GNUInstallDirs)

set(VORLANE_LAUNCHER_NAME vorlane-launcher)
# GTK names the windows' class after the program: its name with the first letter in capitals.
string(SUBSTRING "${VORLANE_LAUNCHER_NAME}" 0 1 _vorlane_initial)
string(SUBSTRING "${VORLANE_LAUNCHER_NAME}" 1 -1 _vorlane_rest)
string(TOUPPER "${_vorlane_initial}" _vorlane_initial)
set(VORLANE_WINDOW_CLASS "${_vorlane_initial}${_vorlane_rest}")

set(CPACK_PACKAGE_NAME vorlane)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_CONTACT "Vorlane launcher developers <launcher@vorlane.example>")
set(CPACK_PACKAGE_VENDOR "Vorlane")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL launcher operator)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_LAUNCHER_PACKAGE_NAME vorlane-launcher)
set(CPACK_DEBIAN_LAUNCHER_PACKAGE_SECTION x11)
# Latin and Chinese text of the skin and the pages.
set(CPACK_DEBIAN_LAUNCHER_PACKAGE_RECOMMENDS "fonts-dejavu-core, fonts-wqy-microhei | fonts-noto-cjk")
set(CPACK_COMPONENT_LAUNCHER_DESCRIPTION
    "launcher of the browser game Vorlane\n\
The Vorlane launcher is a small desktop client for the browser game Vorlane.\n\
It shows the operator's login page in a skinned, irregularly shaped window and\n\
turns into a maximised game window once the game starts, with a chat window\n\
beside it.")

set(CPACK_DEBIAN_OPERATOR_PACKAGE_NAME vorlane-operator)
set(CPACK_DEBIAN_OPERATOR_PACKAGE_SECTION net)
set(CPACK_COMPONENT_OPERATOR_DESCRIPTION
    "demo operator site for the Vorlane launcher\n\
A small web server on loopback that stands in for the game operator: login,\n\
game, platform API, chat and portal pages, for trying the Vorlane launcher\n\
without the real operator.")

install(TARGETS vorlane-launcher RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT launcher)
get_target_property(_vorlane_web_module_folder vorlane_webkit VORLANE_INSTALL_FOLDER)
install(TARGETS vorlane_webkit LIBRARY DESTINATION "${_vorlane_web_module_folder}" COMPONENT launcher)
foreach(size 16 32 48 256)
  install(FILES "${CMAKE_BINARY_DIR}/res/artwork/icon-${size}.png"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${VORLANE_LAUNCHER_NAME}.png COMPONENT launcher)
endforeach()
configure_file("${PROJECT_SOURCE_DIR}/packaging/vorlane-launcher.desktop.in"
               "${CMAKE_BINARY_DIR}/packaging/${VORLANE_LAUNCHER_NAME}.desktop" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/packaging/${VORLANE_LAUNCHER_NAME}.desktop"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT launcher)
if(TARGET vorlane-operator)
  install(TARGETS vorlane-operator RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT operator)
endif()

# Each package carries its copyright, a changelog and a manual page, compressed as Debian wants
# them (no name or time stamp in the gzip header, so the package is reproducible).
find_program(VORLANE_GZIP gzip REQUIRED)
configure_file("${PROJECT_SOURCE_DIR}/packaging/copyright.in"
               "${CMAKE_BINARY_DIR}/packaging/copyright" @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/packaging/changelog.in"
               "${CMAKE_BINARY_DIR}/packaging/changelog" @ONLY)
set(_vorlane_compressed)
foreach(source "${CMAKE_BINARY_DIR}/packaging/changelog"
               "${PROJECT_SOURCE_DIR}/packaging/vorlane-launcher.1"
               "${PROJECT_SOURCE_DIR}/packaging/vorlane-operator.1")
  get_filename_component(name "${source}" NAME)
  set(compressed "${CMAKE_BINARY_DIR}/packaging/${name}.gz")
  add_custom_command(
    OUTPUT "${compressed}"
    COMMAND "${VORLANE_GZIP}" -9 -n -c "${source}" > "${compressed}"
    DEPENDS "${source}")
  list(APPEND _vorlane_compressed "${compressed}")
endforeach()
add_custom_target(vorlane-package-documents ALL DEPENDS ${_vorlane_compressed})
foreach(component launcher operator)
  install(FILES "${CMAKE_BINARY_DIR}/packaging/copyright" "${CMAKE_BINARY_DIR}/packaging/changelog.gz"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vorlane-${component} COMPONENT ${component})
  install(FILES "${CMAKE_BINARY_DIR}/packaging/vorlane-${component}.1.gz"
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${component})
endforeach()

include(CPack)
