# The simulated mouse: firmware model, umockdev testbed with the real hidapi,
# and the marlo-sim launcher.
if(TARGET marlo_sim)
  # Helper program that tst_sim runs under marlo-sim (not a test of its own).
  add_executable(sim_probe ${CMAKE_CURRENT_LIST_DIR}/tst_sim_probe.cpp)
  set_target_properties(sim_probe PROPERTIES AUTOMOC OFF)
  target_link_libraries(sim_probe PRIVATE PkgConfig::HIDAPI)

  marlo_add_test(sim SOURCES tst_sim.cpp LIBS marlo_sim PkgConfig::HIDAPI PkgConfig::UDEV UMOCKDEV TIMEOUT 300)
  add_dependencies(tst_sim marlo-sim sim_probe)
  target_compile_definitions(tst_sim PRIVATE
    MARLO_SIM_EXE="$<TARGET_FILE:marlo-sim>" SIM_PROBE_EXE="$<TARGET_FILE:sim_probe>")
endif()
