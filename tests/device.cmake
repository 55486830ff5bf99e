# Device link: descriptors, framing and cipher, transport and commands.
marlo_add_test(devicedescriptor SOURCES tst_devicedescriptor.cpp LIBS marlo_device)
marlo_add_test(deviceframe SOURCES tst_deviceframe.cpp LIBS marlo_device)
marlo_add_test(dpinotice SOURCES tst_dpinotice.cpp LIBS marlo_device)
if(TARGET marlo_sim)
  marlo_add_test(devicelink SOURCES tst_devicelink.cpp LIBS marlo_device marlo_sim UMOCKDEV TIMEOUT 300)
endif()

# Transport benchmark (not a test): prints measured times next to the fixed
# pauses of the protocol. Run: umockdev-wrapper ./bench_transport
if(TARGET marlo_sim)
  add_executable(bench_transport ${CMAKE_CURRENT_LIST_DIR}/../tools/bench_transport.cpp)
  target_link_libraries(bench_transport PRIVATE marlo_device marlo_view marlo_sim Qt6::Core)
endif()

# Traffic analyser of tools/bench_composite.sh (a benchmark, not a test).
add_executable(bench_traffic ${CMAKE_CURRENT_LIST_DIR}/../tools/bench_traffic.cpp)
target_link_libraries(bench_traffic PRIVATE marlo_device)
set_target_properties(bench_traffic PROPERTIES AUTOMOC OFF)
