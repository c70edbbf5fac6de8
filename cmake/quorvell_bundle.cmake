# The bundle: the one folder that holds everything quorvell.exe needs to run
# (the executable, the engine and plugin libraries, the runtime's libraries
# and data/). Every Windows target that ships puts its output there.
set(QUORVELL_BUNDLE_DIR "${CMAKE_BINARY_DIR}/bundle")

function(quorvell_place_in_bundle target)
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    RUNTIME_OUTPUT_DIRECTORY "${QUORVELL_BUNDLE_DIR}"
  )
endfunction()
