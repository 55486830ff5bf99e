marlo_add_test(namelists SOURCES tst_namelists.cpp LIBS marlo_store)
marlo_add_test(translations SOURCES tst_translations.cpp LIBS marlo_store)
