# Sanitized and fuzzing builds of the host tests, and their place in the
# ordinary host build's CTest run.
#
# Three host trees take part (scripts/test.sh makes all three):
#  - build/sanitize: QUORVELL_SANITIZE=ON. Every target is compiled and linked
#    with AddressSanitizer (LeakSanitizer included) and
#    UndefinedBehaviorSanitizer, and every finding ends the process with an
#    error, so a test that triggers one fails.
#  - build/fuzz: clang with QUORVELL_FUZZ=ON. The same sanitizers plus
#    libFuzzer's coverage, for the fuzz targets in tests/fuzz.
#  - build/host: the ordinary build. Told where the sanitized tree lives
#    (QUORVELL_SANITIZE_BUILD_DIR), it runs that tree's whole CTest suite as
#    one test of its own, so that one CTest run and its summary line cover
#    both; tests/fuzz registers the bounded fuzz runs the same way.

option(QUORVELL_SANITIZE "Build everything with ASan, LSan and UBSan; any finding is fatal" OFF)
option(QUORVELL_FUZZ "Build the libFuzzer targets (clang only; implies the sanitizers)" OFF)

set(QUORVELL_SANITIZE_BUILD_DIR "" CACHE PATH
    "Binary folder of a QUORVELL_SANITIZE build whose tests this build runs")
set(QUORVELL_FUZZ_BUILD_DIR "" CACHE PATH
    "Binary folder of a QUORVELL_FUZZ build whose fuzz targets this build runs briefly")

if(QUORVELL_SANITIZE OR QUORVELL_FUZZ)
  if(NOT QUORVELL_HOST_BUILD)
    message(FATAL_ERROR "The sanitizers are for the host build only")
  endif()
  # recover=none: UBSan would otherwise print and go on, and a test would pass
  # with undefined behaviour in its log.
  set(quorvell_sanitizer_flags
    -fsanitize=address,undefined
    -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  add_compile_options(${quorvell_sanitizer_flags})
  add_link_options(${quorvell_sanitizer_flags})
endif()

if(QUORVELL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QUORVELL_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Coverage feedback from the code under test and the simulation, not only
  # from the fuzz targets' own files; the fuzz targets link libFuzzer itself.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(QUORVELL_SANITIZE_BUILD_DIR)
  cmake_host_system_information(RESULT quorvell_cores QUERY NUMBER_OF_LOGICAL_CORES)
  add_test(NAME sanitized_host_tests
    COMMAND "${CMAKE_CTEST_COMMAND}" --test-dir "${QUORVELL_SANITIZE_BUILD_DIR}"
            --output-on-failure --no-tests=error -j ${quorvell_cores})
  set_tests_properties(sanitized_host_tests PROPERTIES
    TIMEOUT 900
    PROCESSORS 2
    # Findings are fatal by the compile flags already; these make the reports
    # complete and catch a little more than the defaults.
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=0:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1;UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1;LSAN_OPTIONS=report_objects=1")
endif()
