marlo_add_test(messagebox SOURCES tst_messagebox.cpp LIBS marlo_platform)
marlo_add_test(shell SOURCES tst_shell.cpp LIBS marlo_shell marlo_scene)
marlo_add_test(program SOURCES tst_program.cpp LIBS Qt6::Core DISPLAY TIMEOUT 180)
add_dependencies(tst_program marlo)
marlo_add_test(connection SOURCES tst_connection.cpp LIBS Qt6::Core DISPLAY TIMEOUT 240)
add_dependencies(tst_connection marlo marlo-sim)
marlo_add_test(window SOURCES tst_window.cpp support/xselection.cpp LIBS Qt6::Core X11
               DISPLAY TIMEOUT 300)
add_dependencies(tst_window marlo marlo-sim)
