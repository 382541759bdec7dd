# The renderer's goldens draw particles and skeletons too.
test_uses(test_engine_render engine_particles engine_skeleton)

# Picture tests write what they drew, and the difference, here when a picture does not match.
if(TARGET test_engine_render)
  target_compile_definitions(test_engine_render PRIVATE RENDER_OUT_DIR="${CMAKE_BINARY_DIR}/render-out")
endif()
