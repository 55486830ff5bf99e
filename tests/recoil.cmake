# Recoil data: the bytes of both families and gunData.bin; the view's recoil
# operations against the simulated mouse.
marlo_add_test(recoil SOURCES tst_recoil.cpp LIBS marlo_view marlo_store)
if(TARGET marlo_sim)
  marlo_add_test(gunsend SOURCES tst_gunsend.cpp support/viewrig.h LIBS marlo_view marlo_sim UMOCKDEV)
endif()
# End to end: profiles and the recoil editor in the real program under marlo-sim.
marlo_add_test(profilescreen SOURCES tst_profilescreen.cpp LIBS Qt6::Gui DISPLAY TIMEOUT 240)
add_dependencies(tst_profilescreen marlo marlo-sim)
