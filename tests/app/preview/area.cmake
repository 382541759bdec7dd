# Every template of content/templates previewed by the game: a missing sprite, font, term or
# child fails its test, and so does a picture unlike its reference in tests/pictures/previews/
# (UPDATE_PICTURES=1 writes the references). The SDK test screen's component is built only
# with the debug options; without them its preview must fail, naming the component, and
# with them it has no reference (CI builds without them).
set(preview_root ${PROJECT_SOURCE_DIR}/content/templates)
file(GLOB_RECURSE preview_templates CONFIGURE_DEPENDS RELATIVE ${preview_root} ${preview_root}/*.json)
foreach(file ${preview_templates})
  if(file MATCHES "(^|/)bundle\\.json$")
    continue()
  endif()
  string(REGEX REPLACE "\\.json$" "" name ${file})
  set(shot ${CMAKE_BINARY_DIR}/previews/${name}.png)
  if(NOT GAME_DEBUG_OPTIONS AND name MATCHES "^Debug/")
    add_test(NAME preview_${name}
             COMMAND sh -c "\"$0\" --preview \"$1\" --screenshot \"$2\" 2>&1 | tee /dev/stderr | grep -q \"unknown component 'SDKDebugManager'\" && ! \"$0\" --preview \"$1\" --screenshot \"$2\" >/dev/null 2>&1"
                     $<TARGET_FILE:game> ${name} ${shot})
  elseif(name MATCHES "^Debug/")
    add_test(NAME preview_${name} COMMAND game --preview ${name} --screenshot ${shot})
  else()
    add_test(NAME preview_${name}
             COMMAND sh -c "\"$0\" --preview \"$1\" --screenshot \"$2\" && \"$3\" \"$4\" \"$2\""
                     $<TARGET_FILE:game> ${name} ${shot} $<TARGET_FILE:picturecheck>
                     ${PROJECT_SOURCE_DIR}/tests/pictures/previews/${name}.png)
  endif()
  set_tests_properties(preview_${name} PROPERTIES TIMEOUT 60)
endforeach()

# A name no rule file packs is a usage error (2), not a drawing.
add_test(NAME preview_unknown_name
         COMMAND sh -c "\"$0\" --preview Main/NoSuchScreen --screenshot \"$1\"; test $? -eq 2"
                 $<TARGET_FILE:game> ${CMAKE_BINARY_DIR}/previews/none.png)
