# The Windows side of the benchmarks. Needs quorvell.exe, whose link options
# and imports the bare program copies.
if(NOT TARGET quorvell)
  return()
endif()
enable_language(RC)

# bare.exe runs from a folder of its own, beside copies of the libraries it
# imports, so that the bundle holds only what ships.
set(QUORVELL_BENCH_STAGE_DIR "${CMAKE_CURRENT_BINARY_DIR}/stage")

set(QUORVELL_BENCH_MANIFEST_FILE "${PROJECT_SOURCE_DIR}/shell/resources/quorvell.exe.manifest")
configure_file(bare/bare.rc.in "${CMAKE_CURRENT_BINARY_DIR}/bare.rc" @ONLY)
set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/bare.rc" PROPERTIES
  OBJECT_DEPENDS "${QUORVELL_BENCH_MANIFEST_FILE}")

# The same image settings as quorvell.exe, taken from its target so that
# they cannot drift apart.
function(quorvell_take_image_settings target)
  foreach(property IN ITEMS LINK_OPTIONS COMPILE_OPTIONS COMPILE_DEFINITIONS)
    get_target_property(values quorvell ${property})
    if(values)
      set_property(TARGET ${target} APPEND PROPERTY ${property} ${values})
    endif()
  endforeach()
endfunction()

add_executable(quorvell_bare WIN32
  bare/bare_main.cpp
  bare/bare_imports.cpp
  "${CMAKE_CURRENT_BINARY_DIR}/bare.rc"
)
# The same system libraries, engine and plugin libraries as quorvell.exe;
# bare_imports.cpp makes each of them a load-time import.
target_link_libraries(quorvell_bare PRIVATE flutter_windows plugin_registration_functions win32_api)
set_target_properties(quorvell_bare PROPERTIES
  OUTPUT_NAME bare
  RUNTIME_OUTPUT_DIRECTORY "${QUORVELL_BENCH_STAGE_DIR}"
)
# Without symbols, as the bundle's images are, so that the footprint compares
# like with like.
include("${PROJECT_SOURCE_DIR}/cmake/quorvell_bundle.cmake")
quorvell_strip_after_link(quorvell_bare)
quorvell_take_image_settings(quorvell_bare)

# The runtime's libraries as the bundle ships them, so that both programs
# load the same files.
include("${PROJECT_SOURCE_DIR}/cmake/runtime_libraries.cmake")
quorvell_runtime_libraries(runtime_libraries)
list(TRANSFORM runtime_libraries REPLACE "^.*/" "${QUORVELL_BUNDLE_DIR}/")
add_dependencies(quorvell_bare quorvell_bundle)
add_custom_command(TARGET quorvell_bare POST_BUILD
  COMMAND "${CMAKE_COMMAND}" -E copy_if_different
    $<TARGET_RUNTIME_DLLS:quorvell_bare> ${runtime_libraries}
    "${QUORVELL_BENCH_STAGE_DIR}"
  COMMAND_EXPAND_LISTS
  VERBATIM
)

# The launcher that times the starts. Self-contained, so that it runs from
# its build folder.
add_executable(startup_bench
  startup/median.cpp
  startup/startup_bench_main.cpp
  startup/timed_start.cpp
)
target_compile_definitions(startup_bench PRIVATE UNICODE _UNICODE)
target_link_options(startup_bench PRIVATE -municode -static)
target_link_libraries(startup_bench PRIVATE psapi)

# The cost of a routed message under Wine: a host window of the shell beside
# the floor window, in one program that runs from a folder of its own with
# the engine's inputs (data/) and copies of the libraries it imports.
set(QUORVELL_WINE_MESSAGES_DIR "${CMAKE_CURRENT_BINARY_DIR}/wine_messages")
add_executable(wine_messages_bench
  startup/median.cpp
  wine_messages/floor_window.cpp
  wine_messages/heap_allocation_counter.cpp
  wine_messages/timed_delivery.cpp
  wine_messages/wine_messages_bench_main.cpp
  "${CMAKE_CURRENT_BINARY_DIR}/bare.rc"
)
# routed_messages.h is shared with the routing benchmark on the simulated Win32.
target_include_directories(wine_messages_bench PRIVATE startup "${CMAKE_CURRENT_SOURCE_DIR}")
target_link_libraries(wine_messages_bench PRIVATE quorvell_shell psapi)
set_target_properties(wine_messages_bench PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY "${QUORVELL_WINE_MESSAGES_DIR}")
# The shell's image settings, as for the bare program; a console program,
# so that its figures reach standard output.
quorvell_take_image_settings(wine_messages_bench)
add_dependencies(wine_messages_bench quorvell_bundle)
add_custom_command(TARGET wine_messages_bench POST_BUILD
  COMMAND "${CMAKE_COMMAND}" -E copy_if_different
    $<TARGET_RUNTIME_DLLS:wine_messages_bench> ${runtime_libraries}
    "${QUORVELL_WINE_MESSAGES_DIR}"
  COMMAND "${CMAKE_COMMAND}" -E copy_directory
    "${QUORVELL_BUNDLE_DIR}/data" "${QUORVELL_WINE_MESSAGES_DIR}/data"
  COMMAND_EXPAND_LISTS
  VERBATIM
)
