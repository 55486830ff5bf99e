marlo_add_test(viewbridge SOURCES tst_viewbridge.cpp LIBS marlo_view marlo_sim UMOCKDEV)
marlo_add_test(macrosend SOURCES tst_macrosend.cpp support/viewrig.h LIBS marlo_view marlo_sim Qt6::Qml UMOCKDEV)
marlo_add_test(helpaddress SOURCES tst_helpaddress.cpp LIBS marlo_view)
marlo_add_test(scenecontract SOURCES tst_scenecontract.cpp LIBS marlo_view marlo_scene)
