# quorvan_version: the generated header quorvan_version.h, which carries project(VERSION) to the
# programs' --version.
configure_file(${CMAKE_CURRENT_LIST_DIR}/quorvan_version.h.in ${PROJECT_BINARY_DIR}/generated/quorvan_version.h @ONLY)
add_library(quorvan_version INTERFACE)
target_include_directories(quorvan_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
