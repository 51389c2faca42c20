# The WebAssembly build (emcmake cmake): the engine over the web platform layer (platform/web), the
# page (web/), and the engine's core and primitive tests, which run under node.
#
# Logo errors unwind with C++ exceptions, so everything is built with WebAssembly's own exceptions
# (emscripten's default leaves exceptions out and would end the program at the first error).
set(QUORVAN_WEB ON)
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=16MB -sINITIAL_MEMORY=64MB)
if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  add_compile_options(-O3)
  add_link_options(-O3)
endif()

# The message table and its enum Message (resources/messages.h), made as in the desktop build.
set(STRINGS_TXT ${PROJECT_SOURCE_DIR}/resources/strings.txt)
set(STRINGS_CPP ${PROJECT_BINARY_DIR}/resources/string_table.cpp)
set(MESSAGES_H ${PROJECT_BINARY_DIR}/resources/messages.h)
add_custom_command(OUTPUT ${STRINGS_CPP} ${MESSAGES_H}
  COMMAND ${CMAKE_COMMAND} -DIN=${STRINGS_TXT} -DOUT=${STRINGS_CPP} -DHEADER=${MESSAGES_H}
          -P ${PROJECT_SOURCE_DIR}/resources/embed_strings.cmake
  DEPENDS ${STRINGS_TXT} ${PROJECT_SOURCE_DIR}/resources/embed_strings.cmake)
include(${PROJECT_SOURCE_DIR}/cmake/QuorvanTranslations.cmake)
add_library(quorvan_strings STATIC ${STRINGS_CPP} ${MESSAGES_H} ${QUORVAN_CATALOGUES_CPP})
target_include_directories(quorvan_strings PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})

add_subdirectory(platform/web)

file(GLOB CORE_SOURCES CONFIGURE_DEPENDS engine/core/*.cpp engine/primitives/*.cpp)
add_library(quorvan_core STATIC ${CORE_SOURCES})
target_include_directories(quorvan_core PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(quorvan_core PUBLIC quorvan_platform_audio quorvan_strings)
quorvan_warnings(quorvan_core)

file(GLOB ENGINE_SOURCES CONFIGURE_DEPENDS engine/graphics/*.cpp engine/host/*.cpp)
add_library(quorvan_engine STATIC ${ENGINE_SOURCES})
target_include_directories(quorvan_engine PUBLIC ${PROJECT_SOURCE_DIR}/engine/host/include ${PROJECT_SOURCE_DIR})
target_link_libraries(quorvan_engine PUBLIC quorvan_core quorvan_platform)
quorvan_warnings(quorvan_engine)

add_subdirectory(web)

if(QUORVAN_BUILD_TESTS)
  enable_testing()
  # GoogleTest from the sources Debian ships with libgtest-dev, built for WebAssembly.
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  file(GLOB SUPPORT_SOURCES CONFIGURE_DEPENDS tests/support/*.cpp)
  add_library(quorvan_test_support STATIC ${SUPPORT_SOURCES})
  target_include_directories(quorvan_test_support PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(quorvan_test_support PUBLIC quorvan_core gtest)
  # The tests run under node with the machine's own files (NODERAWFS), as the native tests do.
  foreach(folder core primitives)
    file(GLOB sources CONFIGURE_DEPENDS tests/${folder}/*.cpp)
    add_executable(test_${folder} ${sources})
    target_link_libraries(test_${folder} PRIVATE quorvan_test_support quorvan_core gtest_main gmock)
    target_compile_definitions(test_${folder} PRIVATE
      QUORVAN_SOURCE_DIR="${PROJECT_SOURCE_DIR}" QUORVAN_BINARY_DIR="${PROJECT_BINARY_DIR}")
    target_link_options(test_${folder} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
    quorvan_warnings(test_${folder})
    add_test(NAME web_${folder} COMMAND node --no-experimental-fetch --stack-size=65500
             ${PROJECT_BINARY_DIR}/test_${folder}.js)
  endforeach()
endif()
