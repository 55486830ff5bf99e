marlo_add_test(settingsstore SOURCES tst_settingsstore.cpp LIBS marlo_store)
marlo_add_test(macrofiles SOURCES tst_macrofiles.cpp LIBS marlo_store)
marlo_add_test(profilefiles SOURCES tst_profilefiles.cpp LIBS marlo_store)
marlo_add_test(savefailures SOURCES tst_savefailures.cpp LIBS marlo_store)
