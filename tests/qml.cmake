# Scene controls: Qt Quick Test tables in tests/qml/tst_*.qml, run against the
# compiled scene and its images.
marlo_add_test(controls SOURCES qml/tst_controls.cpp LIBS Qt6::QuickTest Qt6::Quick marlo_scene marlo_view)
target_compile_definitions(tst_controls PRIVATE
  QUICK_TEST_SOURCE_DIR="${CMAKE_CURRENT_LIST_DIR}/qml")

# Every text of the scene is plain text: a check over the scene's sources.
marlo_add_test(plaintext SOURCES qml/tst_plaintext.cpp)
# The accessibility tree of the real main screen, read as screen readers read it.
marlo_add_test(accessibletree SOURCES tst_accessibletree.cpp LIBS Qt6::Quick Qt6::Qml marlo_scene marlo_view marlo_store)
# The same over AT-SPI, as a screen reader reads it: the real program under
# Xvfb with its own session and accessibility bus (at-spi2-core), read with
# the system Python's AT-SPI bindings (python3-gi, gir1.2-atspi-2.0).
marlo_add_test(atspitree SOURCES tst_atspitree.cpp LIBS Qt6::Core DISPLAY TIMEOUT 240)
add_dependencies(tst_atspitree marlo marlo-sim)
