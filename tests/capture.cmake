# Key capture: the key tables and transition rules, and the system-wide
# source on a real X display (xdotool).
marlo_add_test(keytables SOURCES tst_keytables.cpp LIBS marlo_input)
marlo_add_test(keycapture SOURCES tst_keycapture.cpp LIBS marlo_input DISPLAY)
