# One place for the warning flags of every target of ours.
function(plexa_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
    -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Wunused -Woverloaded-virtual
    -Wimplicit-fallthrough)
  if(PLEXA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # Standard-library bounds assertions stay on: an out-of-range index must stop
  # the program, not read a neighbouring record.
  target_compile_definitions(${target} PRIVATE _GLIBCXX_ASSERTIONS)
endfunction()
