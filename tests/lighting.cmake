# Lighting: the byte tables, and the view's lighting operations against the
# simulated mouse.
marlo_add_test(lightingbytes SOURCES tst_lightingbytes.cpp LIBS marlo_view)
if(TARGET marlo_sim)
  marlo_add_test(lighting SOURCES tst_lighting.cpp LIBS marlo_view marlo_sim UMOCKDEV)
endif()
# End to end: the real program under marlo-sim, driven on the X display.
marlo_add_test(lightingsave SOURCES tst_lightingsave.cpp LIBS Qt6::Gui DISPLAY TIMEOUT 240)
