# Buttons: the key matrix conversions, and the view's key matrix operations
# against the simulated mouse.
marlo_add_test(keymatrix SOURCES tst_keymatrix.cpp LIBS marlo_view)
if(TARGET marlo_sim)
  marlo_add_test(keymatrixops SOURCES tst_keymatrixops.cpp support/viewrig.h LIBS marlo_view marlo_sim UMOCKDEV)
endif()
