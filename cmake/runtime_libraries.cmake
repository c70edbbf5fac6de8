# The language runtime's DLLs that every image of the Windows build imports
# (the runtime is linked shared), found where the cross compiler keeps them.
include_guard(GLOBAL)

function(quorvell_runtime_libraries out_var)
  set(libraries "")
  foreach(name IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(
      COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=${name}
      OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
      message(FATAL_ERROR "The compiler does not know where ${name} is")
    endif()
    file(REAL_PATH "${path}" path)
    list(APPEND libraries "${path}")
  endforeach()
  set(${out_var} "${libraries}" PARENT_SCOPE)
endfunction()
