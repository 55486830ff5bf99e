# Start-up benchmark (not a test): time to the first window and to the working
# screen, memory, idle CPU, against the mouse tools users know when installed.
# Run: tools/bench_startup.sh [runs]
pkg_check_modules(BENCH_X11 IMPORTED_TARGET x11)
if(BENCH_X11_FOUND)
  add_executable(bench_startup ${CMAKE_CURRENT_LIST_DIR}/../tools/bench_startup.cpp)
  target_link_libraries(bench_startup PRIVATE PkgConfig::BENCH_X11)
  set_target_properties(bench_startup PROPERTIES AUTOMOC OFF)
endif()
