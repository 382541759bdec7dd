# Warnings on and treated as errors for every target of ours.
function(game_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wshadow=local
    -Wnon-virtual-dtor -Wno-unused-parameter)
endfunction()
