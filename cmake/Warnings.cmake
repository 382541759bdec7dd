# Warnings on and treated as errors for every target of ours.
# g++ 12 at -O3 reports -Wrestrict inside std::string's own code (a false positive of that
# compiler); it stays a warning so optimised builds of correct code still pass.
function(game_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wshadow=local
    -Wnon-virtual-dtor -Wno-unused-parameter -Wno-error=restrict)
endfunction()
