# What a Linux distribution ships of Quorvan Logo, installed by `cmake --install` and packed by
# CPack's DEB generator (scripts/package.sh) into three packages:
#   quorvan-logo           (component programs)   the three programs, their manual pages, desktop
#                                                 entries, MIME type, icons, software-centre entry,
#                                                 documents and examples
#   libquorvan-engine1     (component engine)     the shared engine library
#   libquorvan-engine-dev  (component engine_dev) its header, link name and CMake package
# The programs link the engine statically, so a learner's machine needs no library package; a
# host program built against the library depends on libquorvan-engine1 alone, as Debian splits a
# library, rather than on the programs or the header.
set(QUORVAN_RELEASE_DATE 2027-01-04)
set(QUORVAN_CHANGELOG_DATE "Mon, 04 Jan 2027 06:00:00 +0000")
set(QUORVAN_MAINTAINER "Quorvan Logo maintainers <maintainers@quorvan.example>")
set(QUORVAN_HOMEPAGE https://github.com/quorvan/logo)
set(QUORVAN_SCREENSHOTS https://raw.githubusercontent.com/quorvan/logo/main/docs)
set(QUORVAN_SPDX_LICENSE LicenseRef-proprietary)

set(package_source ${PROJECT_SOURCE_DIR}/resources/package)
set(package_build ${PROJECT_BINARY_DIR}/package)
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc)

# The copyright file and the changelog, which every package carries in its own doc folder, made
# when CMake runs so that every build has them.
configure_file(${package_source}/copyright.in ${package_build}/copyright @ONLY)
configure_file(${package_source}/changelog.in ${package_build}/changelog @ONLY)
find_program(QUORVAN_GZIP gzip REQUIRED)
execute_process(COMMAND ${QUORVAN_GZIP} -9nc ${package_build}/changelog OUTPUT_FILE ${package_build}/changelog.gz
  COMMAND_ERROR_IS_FATAL ANY)
foreach(pair "programs;quorvan-logo" "engine;libquorvan-engine1" "engine_dev;libquorvan-engine-dev")
  list(GET pair 0 component)
  list(GET pair 1 name)
  install(FILES ${package_build}/copyright ${package_build}/changelog.gz DESTINATION ${doc_dir}/${name}
    COMPONENT ${component})
endforeach()

# The documents and the examples.
set(documents ${PROJECT_SOURCE_DIR}/docs/language.md ${PROJECT_SOURCE_DIR}/docs/architecture.md)
# The first lesson in English and in each language it is translated into.
file(GLOB lessons ${PROJECT_SOURCE_DIR}/docs/first-lesson*.md)
list(APPEND documents ${lessons})
install(FILES ${documents} DESTINATION ${doc_dir}/quorvan-logo COMPONENT programs)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/workbench/examples/ DESTINATION ${doc_dir}/quorvan-logo/examples
  COMPONENT programs FILES_MATCHING PATTERN "*.lgo")

# The software centres' entry.
set(metainfo ${package_build}/io.github.quorvan.Logo.metainfo.xml)
configure_file(${package_source}/io.github.quorvan.Logo.metainfo.xml.in ${metainfo} @ONLY)
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT programs)

# Made by the built programs and tools: the manual pages from each program's --help, and the icon
# in the hicolor theme's sizes. Left out of sanitized builds, which are never installed.
if(TARGET quorvan-logo AND TARGET quorvan-logo-workbench AND TARGET quorvan-logo-demo)
  set(generated)
  foreach(page "quorvan-logo;1" "quorvan-logo-workbench;1" "quorvan-logo-demo;6")
    list(GET page 0 program)
    list(GET page 1 section)
    set(out ${package_build}/man/${program}.${section})
    add_custom_command(OUTPUT ${out} ${out}.gz
      COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}> -DTEMPLATE=${package_source}/man/${program}.${section}.in
              -DOUT=${out} -DVERSION=${PROJECT_VERSION} -DDATE=${QUORVAN_RELEASE_DATE}
              -P ${package_source}/man/make_man.cmake
      DEPENDS ${program} ${package_source}/man/${program}.${section}.in ${package_source}/man/make_man.cmake
              ${package_source}/man/help_to_man.awk
      COMMENT "Manual page ${program}(${section})")
    list(APPEND generated ${out}.gz)
    install(FILES ${out}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section} COMPONENT programs)
  endforeach()

  add_executable(quorvan-scale-icon EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/resources/tools/scale_icon.cpp)
  target_link_libraries(quorvan-scale-icon PRIVATE Qt6::Gui)
  set_target_properties(quorvan-scale-icon PROPERTIES AUTOMOC OFF)
  quorvan_warnings(quorvan-scale-icon)
  foreach(size 16 32 64 128 256)
    set(icon ${package_build}/icons/${size}/quorvan-logo.png)
    add_custom_command(OUTPUT ${icon}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${package_build}/icons/${size}
      COMMAND quorvan-scale-icon ${PROJECT_SOURCE_DIR}/resources/icons/logoicon.png ${size} ${icon}
      DEPENDS quorvan-scale-icon ${PROJECT_SOURCE_DIR}/resources/icons/logoicon.png)
    list(APPEND generated ${icon})
    # The workbench and the demo each name their icon in their desktop entry.
    foreach(program quorvan-logo-workbench quorvan-logo-demo)
      install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME ${program}.png COMPONENT programs)
    endforeach()
  endforeach()
  if(QUORVAN_SANITIZE OR QUORVAN_FUZZ OR QUORVAN_THREAD_SANITIZE)
    add_custom_target(quorvan-package-files DEPENDS ${generated})
  else()
    add_custom_target(quorvan-package-files ALL DEPENDS ${generated})
  endif()
endif()

# The packages.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvan-logo)
set(CPACK_PACKAGE_VENDOR "Quorvan Logo maintainers")
set(CPACK_PACKAGE_CONTACT ${QUORVAN_MAINTAINER})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL ${QUORVAN_HOMEPAGE})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL programs engine engine_dev)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE quorvan-logo)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends from the shared libraries the binaries link (dpkg-shlibdeps), and a shlibs file that
# gives programs built against the engine library their Depends in turn.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")

set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME quorvan-logo)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION education)
# What no shared library shows: the Liberation fonts that stand in for the classic faces and set
# the console's metrics, and Qt's platform plugins (the window system, and the offscreen platform
# on which the runner draws).
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_DEPENDS "fonts-liberation2, qt6-qpa-plugins")
set(CPACK_DEBIAN_PROGRAMS_DESCRIPTION "Logo interpreter with turtle graphics, a workbench and a demo
Quorvan Logo is a complete Logo interpreter with turtle graphics, a text
console, files, PC-speaker sound and MIDI music.
It comes as three programs: quorvan-logo, a prompt and the runner of Logo
program files, which can save a program's drawing as a PNG picture;
quorvan-logo-workbench, an editor beside the turtle pane with stepping line
by line and the language reference; and quorvan-logo-demo, a self-running
demo of fourteen slides.")

set(CPACK_DEBIAN_ENGINE_PACKAGE_NAME libquorvan-engine1)
set(CPACK_DEBIAN_ENGINE_PACKAGE_SECTION libs)
# The library's folder is ldconfig's: dpkg runs it once after all packages are unpacked.
set(CPACK_DEBIAN_ENGINE_PACKAGE_CONTROL_EXTRA ${package_source}/triggers)
set(CPACK_DEBIAN_ENGINE_DESCRIPTION "Quorvan Logo engine library
The Logo interpreter of Quorvan Logo with its turtle window, as a shared
library for other programs: a host creates an engine, hands it program text
and reads what the turtle drew.")

set(CPACK_DEBIAN_ENGINE_DEV_PACKAGE_NAME libquorvan-engine-dev)
set(CPACK_DEBIAN_ENGINE_DEV_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_ENGINE_DEV_DEPENDS engine)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
# The CMake package finds Qt's Widgets, which a host builds against too.
set(CPACK_DEBIAN_ENGINE_DEV_PACKAGE_DEPENDS "qt6-base-dev")
set(CPACK_DEBIAN_ENGINE_DEV_DESCRIPTION "Quorvan Logo engine library - development files
The header <quorvan/engine.h> and the CMake package QuorvanLogo, for
building a host of the Quorvan Logo engine:
 find_package(QuorvanLogo REQUIRED)
 target_link_libraries(my-host PRIVATE QuorvanLogo::engine)")
include(CPack)
