# Our own code compiles with every common warning as an error.
function(quorvan_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()
