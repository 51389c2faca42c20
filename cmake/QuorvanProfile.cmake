# Profile-guided optimisation with clang, in two builds that scripts/build-release.sh drives:
# GENERATE instruments every program so that each run leaves a raw profile in QUORVAN_PGO_PATH (a
# folder), USE compiles with the merged profile at QUORVAN_PGO_PATH (a .profdata file). Which
# branches of the evaluator's loop are hot then decides how clang lays the loop out, rather than
# its guesses, which shift whenever the loop's code changes.
set(QUORVAN_PGO "OFF" CACHE STRING "Profile-guided optimisation with clang: OFF, GENERATE or USE")
set_property(CACHE QUORVAN_PGO PROPERTY STRINGS OFF GENERATE USE)
set(QUORVAN_PGO_PATH "" CACHE PATH "GENERATE: the folder for raw profiles; USE: the merged .profdata file")

if(NOT QUORVAN_PGO STREQUAL "OFF")
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QUORVAN_PGO needs clang (CXX=clang++); this build uses ${CMAKE_CXX_COMPILER_ID}")
  endif()
  if(QUORVAN_PGO_PATH STREQUAL "")
    message(FATAL_ERROR "QUORVAN_PGO=${QUORVAN_PGO} needs QUORVAN_PGO_PATH")
  endif()
  if(QUORVAN_PGO STREQUAL "GENERATE")
    # %p: one file per process, so training runs side by side do not overwrite each other.
    add_compile_options("-fprofile-instr-generate=${QUORVAN_PGO_PATH}/%p.profraw")
    add_link_options(-fprofile-instr-generate)
  elseif(QUORVAN_PGO STREQUAL "USE")
    if(NOT EXISTS "${QUORVAN_PGO_PATH}")
      message(FATAL_ERROR "QUORVAN_PGO=USE: no profile at ${QUORVAN_PGO_PATH}")
    endif()
    # Code the training never ran (most of the shell and the tests) has no profile, and code changed
    # since the profile was taken is compiled without it: neither is a fault.
    add_compile_options("-fprofile-instr-use=${QUORVAN_PGO_PATH}" -Wno-profile-instr-unprofiled
                        -Wno-profile-instr-out-of-date -Wno-profile-instr-missing)
  else()
    message(FATAL_ERROR "QUORVAN_PGO is OFF, GENERATE or USE, not ${QUORVAN_PGO}")
  endif()
endif()
