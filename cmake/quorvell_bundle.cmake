# The bundle: the one folder that holds everything quorvell.exe needs to run
# (the executable, the engine and plugin libraries, the runtime's libraries
# and data/). Every Windows target that ships puts its output there.
set(QUORVELL_BUNDLE_DIR "${CMAKE_BINARY_DIR}/bundle")

# What ships carries no symbols. Each image's debug information (its DWARF
# sections and COFF symbol table) stays beside the build in
# QUORVELL_SYMBOLS_DIR/<image name>.debug, which the image's debug link names,
# so that a crash address can still be resolved against it.
set(QUORVELL_SYMBOLS_DIR "${CMAKE_BINARY_DIR}/symbols")

# The commands that copy the image SOURCE to DESTINATION without symbols
# (SOURCE alone: in place), keeping its debug information in the debug file.
# --strip-all, because a linked PE image needs none of its symbols and
# --strip-unneeded still leaves some; --preserve-dates keeps the header's
# time stamp as the linker wrote it, in both files.
function(quorvell_strip_image_commands out_var name source)
  set(debug_file "${QUORVELL_SYMBOLS_DIR}/${name}.debug")
  set(${out_var}
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${QUORVELL_SYMBOLS_DIR}"
    COMMAND "${CMAKE_OBJCOPY}" --preserve-dates --only-keep-debug "${source}" "${debug_file}"
    COMMAND "${CMAKE_OBJCOPY}" --preserve-dates --strip-all
            "--add-gnu-debuglink=${debug_file}" "${source}" ${ARGN}
    PARENT_SCOPE)
endfunction()

# Strips the target's image right after it is linked.
function(quorvell_strip_after_link target)
  quorvell_strip_image_commands(commands "$<TARGET_FILE_NAME:${target}>"
    "$<TARGET_FILE:${target}>")
  add_custom_command(TARGET ${target} POST_BUILD ${commands} VERBATIM)
endfunction()

function(quorvell_place_in_bundle target)
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    RUNTIME_OUTPUT_DIRECTORY "${QUORVELL_BUNDLE_DIR}"
  )
  quorvell_strip_after_link(${target})
endfunction()
