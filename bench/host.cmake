# The host side of the benchmarks, and the tests that run each benchmark once.

# The tests of the Windows side, when the host build knows where the Windows
# build is.
if(QUORVELL_WINDOWS_BUILD_DIR)
  set(bench_windows "${QUORVELL_WINDOWS_BUILD_DIR}/bench")
  set(quorvell_exe "${QUORVELL_WINDOWS_BUILD_DIR}/bundle/quorvell.exe")
  set(bare_exe "${bench_windows}/stage/bare.exe")

  # A floor that loads less than quorvell.exe would credit the shell with the
  # platform's loading.
  add_test(NAME bench.bare_imports_as_quorvell
    COMMAND /usr/bin/python3 "${CMAKE_CURRENT_SOURCE_DIR}/report/footprint.py"
      --check "${quorvell_exe}" "${bare_exe}")
  set_tests_properties(bench.bare_imports_as_quorvell PROPERTIES
    ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1" TIMEOUT 60)

  add_test(NAME bench.startup_once
    COMMAND bash "${PROJECT_SOURCE_DIR}/scripts/wine-session.sh" --
      bash "${CMAKE_CURRENT_SOURCE_DIR}/startup/run_startup_bench.sh"
      "${bench_windows}/startup_bench.exe" "${bare_exe}" "${quorvell_exe}"
      --pairs 1 --warmup 0)
  # wine_template: the end-to-end tests' fixture that makes the Wine prefix
  # every session copies.
  set_tests_properties(bench.startup_once PROPERTIES
    FIXTURES_REQUIRED wine_template TIMEOUT 300)

  # The routing benchmark under Wine, once with tiny counts; its output must
  # be well formed. No figure is judged.
  add_test(NAME bench.wine_messages_once
    COMMAND bash -c [=[set -o pipefail; bash "$0" -- bash "$1" "$2" --pairs 1 --warmup 0 --batch-ms 1 | /usr/bin/python3 "$3" --check -]=]
      "${PROJECT_SOURCE_DIR}/scripts/wine-session.sh"
      "${CMAKE_CURRENT_SOURCE_DIR}/wine_messages/run_wine_messages_bench.sh"
      "${bench_windows}/wine_messages/wine_messages_bench.exe"
      "${CMAKE_CURRENT_SOURCE_DIR}/report/wine_messages.py")
  set_tests_properties(bench.wine_messages_once PROPERTIES
    ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1"
    FIXTURES_REQUIRED wine_template TIMEOUT 300)
endif()

# The cost of one routed message, on the simulated Win32.
find_package(benchmark REQUIRED)

# The platform functions that message routing calls; each is linked through
# its wrapper in messages/platform_call_wraps.cpp, which marks the time spent
# in the platform for the allocation count.
set(routing_platform_calls
  GetWindowLongPtrW DefWindowProcW GetClientRect MoveWindow SetFocus
  VirtualQuery SetWindowPos RegGetValueW DwmSetWindowAttribute
  FlutterDesktopViewControllerHandleTopLevelWindowProc
  FlutterDesktopEngineReloadSystemFonts
)
add_executable(route_message_benchmark
  messages/allocation_counter.cpp
  messages/message_routing_fixture.cpp
  messages/platform_call_scope.cpp
  messages/platform_call_wraps.cpp
  messages/route_message_benchmark.cpp
)
target_include_directories(route_message_benchmark PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
target_link_libraries(route_message_benchmark PRIVATE quorvell_shell benchmark::benchmark)
foreach(name IN LISTS routing_platform_calls)
  target_link_options(route_message_benchmark PRIVATE "LINKER:--wrap=${name}")
endforeach()

# Runs every benchmark for a moment: it builds, starts and routes.
add_test(NAME bench.route_message_once
  COMMAND route_message_benchmark --benchmark_min_time=0.001)
set_tests_properties(bench.route_message_once PROPERTIES TIMEOUT 120)
