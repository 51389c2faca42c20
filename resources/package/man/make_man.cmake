# Writes a program's manual page: the page's template with @HELP@ replaced by the program's own
# --help text, turned into troff by help_to_man.awk, and the page gzipped as Debian installs it.
#   cmake -DPROGRAM=... -DTEMPLATE=....in -DOUT=quorvan-logo.1 -DVERSION=1.0.0 -DDATE=YYYY-MM-DD
#         -P make_man.cmake
# writes OUT and OUT.gz.
execute_process(COMMAND ${PROGRAM} --help OUTPUT_FILE ${OUT}.help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed: ${status}")
endif()
find_program(AWK NAMES awk mawk gawk REQUIRED)
execute_process(COMMAND ${AWK} -f ${CMAKE_CURRENT_LIST_DIR}/help_to_man.awk INPUT_FILE ${OUT}.help
  OUTPUT_VARIABLE HELP RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "help_to_man.awk failed on the --help of ${PROGRAM}")
endif()
string(REGEX REPLACE "\n$" "" HELP "${HELP}")
set(PROJECT_VERSION ${VERSION})
set(QUORVAN_RELEASE_DATE ${DATE})
configure_file(${TEMPLATE} ${OUT} @ONLY)
file(REMOVE ${OUT}.help)
# gzip -9n: no name or time stamp inside, so the same page makes the same bytes.
find_program(GZIP gzip REQUIRED)
execute_process(COMMAND ${GZIP} -9nc ${OUT} OUTPUT_FILE ${OUT}.gz RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip failed on ${OUT}")
endif()
