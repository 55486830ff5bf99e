marlo_add_test(messagebox SOURCES tst_messagebox.cpp LIBS marlo_platform)
marlo_add_test(shell SOURCES tst_shell.cpp LIBS marlo_shell marlo_scene)
marlo_add_test(profilemodel SOURCES tst_profilemodel.cpp LIBS marlo_shell marlo_scene marlo_sim UMOCKDEV
               TIMEOUT 300)
marlo_add_test(program SOURCES tst_program.cpp LIBS Qt6::Core DISPLAY TIMEOUT 180)
add_dependencies(tst_program marlo)
marlo_add_test(connection SOURCES tst_connection.cpp LIBS Qt6::Core DISPLAY TIMEOUT 240)
add_dependencies(tst_connection marlo marlo-sim)
marlo_add_test(window SOURCES tst_window.cpp support/xselection.cpp LIBS Qt6::Core X11
               DISPLAY TIMEOUT 300)
add_dependencies(tst_window marlo marlo-sim)
marlo_add_test(quitsignals SOURCES tst_quitsignals.cpp LIBS Qt6::Core DISPLAY TIMEOUT 120)
add_dependencies(tst_quitsignals marlo marlo-sim)
marlo_add_test(deviceresilience SOURCES tst_deviceresilience.cpp LIBS Qt6::Core DISPLAY TIMEOUT 300)
add_dependencies(tst_deviceresilience marlo marlo-sim)
# The program on Wayland, under weston nested in the test display.
marlo_add_test(wayland SOURCES tst_wayland.cpp LIBS Qt6::Core DISPLAY TIMEOUT 120)
add_dependencies(tst_wayland marlo marlo-sim)
# Sub-commands for scripts, with and without the window.
marlo_add_test(scriptcommands SOURCES tst_scriptcommands.cpp LIBS Qt6::Core DISPLAY TIMEOUT 300)
add_dependencies(tst_scriptcommands marlo marlo-sim)
# The help menu's entry, with and without a program that opens pages.
marlo_add_test(helpwindow SOURCES tst_helpwindow.cpp support/profilescreen.h LIBS Qt6::Gui DISPLAY TIMEOUT 180)
add_dependencies(tst_helpwindow marlo marlo-sim)
# A profile switch against marlo-sim without a window: the settings the mouse
# ends with, against those recorded from earlier versions.
marlo_add_test(switchstate SOURCES tst_switchstate.cpp LIBS Qt6::Core TIMEOUT 300)
add_dependencies(tst_switchstate marlo marlo-sim)
