# Warnings on and treated as errors for every target of ours.
# g++ 12 at -O3 reports -Wrestrict inside std::string's own code (a false positive of that
# compiler); it stays a warning so optimised builds of correct code still pass.
# clang (the fuzzing build) has neither of those two options; -Wshadow-uncaptured-local is
# its nearest to -Wshadow=local. It also warns of a `this` captured but unused, which g++
# (the compiler of record) neither warns of nor minds.
function(game_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wnon-virtual-dtor -Wno-unused-parameter)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wshadow=local -Wno-error=restrict)
  else()
    target_compile_options(${target} PRIVATE -Wshadow-uncaptured-local -Wno-unused-lambda-capture)
  endif()
endfunction()
