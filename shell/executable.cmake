# quorvell.exe and the bundle it runs from (Windows build only).
#
# The image: a 64-bit GUI program whose start-up code calls wWinMain, with the
# header settings below, the resources of resources/, the Firebase plugin kits
# linked in and exported, and the language runtime linked as shared libraries.
# The bundle (QUORVELL_BUNDLE_DIR) is one folder with everything it needs; its
# images carry no symbols (see cmake/quorvell_bundle.cmake).
include("${PROJECT_SOURCE_DIR}/cmake/quorvell_bundle.cmake")
enable_language(RC)

find_program(QUORVELL_PYTHON3 NAMES python3 HINTS /usr/bin REQUIRED)

# The version block's notice of rights; the version numbers and the other
# strings come from the top-level CMakeLists.txt.
set(QUORVELL_LEGAL_COPYRIGHT "Copyright (C) 2026 ${QUORVELL_PRODUCT_NAME}. All rights reserved.")

set(resources_out "${CMAKE_CURRENT_BINARY_DIR}/resources")
set(QUORVELL_ICON_FILE "${resources_out}/quorvell.ico")
set(QUORVELL_MANIFEST_FILE "${CMAKE_CURRENT_SOURCE_DIR}/resources/quorvell.exe.manifest")

add_custom_command(
  OUTPUT "${QUORVELL_ICON_FILE}"
  COMMAND "${QUORVELL_PYTHON3}" "${CMAKE_CURRENT_SOURCE_DIR}/resources/make_icon.py" "${QUORVELL_ICON_FILE}"
  DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/resources/make_icon.py"
  COMMENT "Drawing the application icon"
  VERBATIM
)
configure_file(resources/quorvell.rc.in "${resources_out}/quorvell.rc" @ONLY)
# windres reads the icon and the manifest itself; CMake does not see them.
set_source_files_properties("${resources_out}/quorvell.rc" PROPERTIES
  OBJECT_DEPENDS "${QUORVELL_ICON_FILE};${QUORVELL_MANIFEST_FILE}")

add_executable(quorvell WIN32 wwinmain.cpp "${resources_out}/quorvell.rc")
target_link_libraries(quorvell PRIVATE quorvell_shell)
quorvell_place_in_bundle(quorvell)
target_link_options(quorvell PRIVATE
  -municode
  LINKER:--major-os-version,6,--minor-os-version,0
  LINKER:--major-subsystem-version,6,--minor-subsystem-version,0
  LINKER:--major-image-version,0,--minor-image-version,0
  LINKER:--dynamicbase,--high-entropy-va,--nxcompat,--tsaware
  # Reserve and commit are one argument with a comma in it.
  "SHELL:-Xlinker --stack -Xlinker 0x100000,0x1000"
  "SHELL:-Xlinker --heap -Xlinker 0x100000,0x1000"
)

# The runtime's libraries that the images import.
include("${PROJECT_SOURCE_DIR}/cmake/runtime_libraries.cmake")
quorvell_runtime_libraries(runtime_libraries)

# data/: the engine's inputs, stand-ins of our own (see platform/engine/windows).
set(stand_in_data "${PROJECT_SOURCE_DIR}/platform/engine/windows/data")
set(staged_data "${CMAKE_CURRENT_BINARY_DIR}/data")
configure_file("${stand_in_data}/app.so.in" "${staged_data}/app.so" @ONLY)
configure_file("${stand_in_data}/icudtl.dat" "${staged_data}/icudtl.dat" COPYONLY)
configure_file("${stand_in_data}/flutter_assets/AssetManifest.json"
  "${staged_data}/flutter_assets/AssetManifest.json" COPYONLY)

set(bundle_files "")
foreach(file IN ITEMS app.so icudtl.dat flutter_assets/AssetManifest.json)
  add_custom_command(
    OUTPUT "${QUORVELL_BUNDLE_DIR}/data/${file}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${staged_data}/${file}" "${QUORVELL_BUNDLE_DIR}/data/${file}"
    DEPENDS "${staged_data}/${file}"
    VERBATIM)
  list(APPEND bundle_files "${QUORVELL_BUNDLE_DIR}/data/${file}")
endforeach()
foreach(path IN LISTS runtime_libraries)
  get_filename_component(name "${path}" NAME)
  quorvell_strip_image_commands(strip_commands "${name}" "${path}"
    "${QUORVELL_BUNDLE_DIR}/${name}")
  add_custom_command(
    OUTPUT "${QUORVELL_BUNDLE_DIR}/${name}" "${QUORVELL_SYMBOLS_DIR}/${name}.debug"
    ${strip_commands}
    DEPENDS "${path}"
    VERBATIM)
  list(APPEND bundle_files "${QUORVELL_BUNDLE_DIR}/${name}")
endforeach()
add_custom_target(quorvell_bundle ALL DEPENDS ${bundle_files})
add_dependencies(quorvell_bundle quorvell)
