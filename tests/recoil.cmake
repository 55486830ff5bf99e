# Recoil data: the bytes of both families and gunData.bin; the view's recoil
# operations against the simulated mouse.
marlo_add_test(recoil SOURCES tst_recoil.cpp LIBS marlo_view marlo_store)
if(TARGET marlo_sim)
  marlo_add_test(gunsend SOURCES tst_gunsend.cpp support/viewrig.h LIBS marlo_view marlo_sim UMOCKDEV)
endif()
# End to end: profiles and the recoil editor in the real program under marlo-sim.
marlo_add_test(profilescreen SOURCES tst_profilescreen.cpp LIBS Qt6::Gui DISPLAY TIMEOUT 240)
add_dependencies(tst_profilescreen marlo marlo-sim)
# The program killed at random moments during profile switches and imports;
# it brings its own X server, so it needs no shared display. The longest test
# of the suite: it starts first (COST) and runs beside the others; its two
# loops take minutes each when the machine is busy (QTest's own limit is five).
if(TARGET marlo_sim)
  marlo_add_test(profilekill SOURCES tst_profilekill.cpp support/simrun.h TIMEOUT 900)
  add_dependencies(tst_profilekill marlo marlo-sim)
  set_tests_properties(profilekill PROPERTIES COST 10000 LABELS slow
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTEST_FUNCTION_TIMEOUT=600000")
endif()
# End to end: the ways profile settings were lost, done again as the user did.
marlo_add_test(profilefaults SOURCES tst_profilefaults.cpp support/profilescreen.h LIBS Qt6::Gui DISPLAY TIMEOUT 300)
add_dependencies(tst_profilefaults marlo marlo-sim)
