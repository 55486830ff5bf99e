# The macro editor end to end: recording from another X client, binding,
# renaming and deleting, in the real program under marlo-sim.
marlo_add_test(macroscreen SOURCES tst_macroscreen.cpp support/xselection.cpp LIBS Qt6::Gui X11 DISPLAY TIMEOUT 240)
add_dependencies(tst_macroscreen marlo marlo-sim)
