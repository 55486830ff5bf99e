marlo_add_test(viewbridge SOURCES tst_viewbridge.cpp LIBS marlo_view marlo_sim UMOCKDEV)
