# The program's start: the start-up picture first, the working screen after it,
# also with bad input. The real program under Xvfb and marlo-sim.
marlo_add_test(startup SOURCES tst_startup.cpp LIBS Qt6::Core DISPLAY TIMEOUT 180)
marlo_add_test(hugepageheap SOURCES tst_hugepageheap.cpp LIBS marlo_platform)
