marlo_add_test(settingsstore SOURCES tst_settingsstore.cpp LIBS marlo_store)
