# The button assignment page end to end: the real program under marlo-sim,
# driven on the X display.
marlo_add_test(buttonsave SOURCES tst_buttonsave.cpp LIBS Qt6::Gui DISPLAY TIMEOUT 240)
add_dependencies(tst_buttonsave marlo marlo-sim)
# One task done by the mouse and by the keyboard alone: the same bytes.
marlo_add_test(keyboardtask SOURCES tst_keyboardtask.cpp LIBS Qt6::Gui DISPLAY TIMEOUT 240)
add_dependencies(tst_keyboardtask marlo marlo-sim)
