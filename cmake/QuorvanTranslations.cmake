# The catalogues of the hosts' own sentences (resources/translations/catalogue_LANG.txt) and the
# string table they translate by name, compiled into plain C++ as raw texts so that the listener
# pieces, the runner and the page's module translate without Qt. Sets QUORVAN_CATALOGUES_CPP.
set(QUORVAN_LANGUAGES de fr es)
set(QUORVAN_CATALOGUE_FILES "")
foreach(language IN LISTS QUORVAN_LANGUAGES)
  list(APPEND QUORVAN_CATALOGUE_FILES ${PROJECT_SOURCE_DIR}/resources/translations/catalogue_${language}.txt)
endforeach()
set(QUORVAN_CATALOGUES_CPP ${PROJECT_BINARY_DIR}/resources/translation_catalogues.cpp)
add_custom_command(OUTPUT ${QUORVAN_CATALOGUES_CPP}
  COMMAND ${CMAKE_COMMAND} "-DLANGUAGES=${QUORVAN_LANGUAGES}" -DFOLDER=${PROJECT_SOURCE_DIR}/resources
          -DOUT=${QUORVAN_CATALOGUES_CPP} -P ${PROJECT_SOURCE_DIR}/cmake/embed_catalogues.cmake
  DEPENDS ${QUORVAN_CATALOGUE_FILES} ${PROJECT_SOURCE_DIR}/resources/strings.txt
          ${PROJECT_SOURCE_DIR}/cmake/embed_catalogues.cmake
  VERBATIM)
