# Fails when a test binary holds the screen base's code: a binary of the engine, or of the
# game's floors below the screens, that links a screen has pulled in code it never calls
# (once, the standard library's string members pulled 140 MB of screens into each test).
# cmake -DNM=<nm> -DBINARIES=<a;b;...> -P HoldsNoScreens.cmake
foreach(binary IN LISTS BINARIES)
  execute_process(COMMAND "${NM}" -C --defined-only "${binary}" OUTPUT_VARIABLE symbols
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${NM} cannot read ${binary}")
  endif()
  string(REGEX MATCH "[^\n]* UiBase::[^\n]*" found "${symbols}")
  if(found)
    message(FATAL_ERROR "${binary} holds screen code it does not use: ${found}")
  endif()
endforeach()
