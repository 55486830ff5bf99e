# The simulated mouse: firmware model, umockdev testbed with the real hidapi,
# and the marlo-sim launcher.
if(TARGET marlo_sim)
  # Helper program that tst_sim runs under marlo-sim (not a test of its own).
  # It enumerates while the testbed unplugs, so it needs the program's guard
  # against hidapi 0.13.1's crash on a device that goes away meanwhile.
  add_executable(sim_probe ${CMAKE_CURRENT_LIST_DIR}/tst_sim_probe.cpp
                           ${CMAKE_SOURCE_DIR}/device/udevattributeguard.cpp)
  set_target_properties(sim_probe PROPERTIES AUTOMOC OFF)
  target_include_directories(sim_probe PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(sim_probe PRIVATE PkgConfig::HIDAPI ${CMAKE_DL_LIBS})

  marlo_add_test(sim SOURCES tst_sim.cpp LIBS marlo_sim PkgConfig::HIDAPI PkgConfig::UDEV UMOCKDEV TIMEOUT 300)
  add_dependencies(tst_sim marlo-sim sim_probe)
  target_compile_definitions(tst_sim PRIVATE
    MARLO_SIM_EXE="$<TARGET_FILE:marlo-sim>" SIM_PROBE_EXE="$<TARGET_FILE:sim_probe>")
endif()
