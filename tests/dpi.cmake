# DPI stages and the system mouse settings.
marlo_add_test(dpistages SOURCES tst_dpistages.cpp LIBS marlo_view)
if(TARGET marlo_sim)
  marlo_add_test(dpiops SOURCES tst_dpiops.cpp LIBS marlo_view marlo_sim UMOCKDEV)
endif()
marlo_add_test(systemmouse SOURCES tst_systemmouse.cpp LIBS marlo_view marlo_systemmouse)
marlo_add_test(dpiscreen SOURCES tst_dpiscreen.cpp LIBS Qt6::Gui DISPLAY TIMEOUT 180)
add_dependencies(tst_dpiscreen marlo marlo-sim)
