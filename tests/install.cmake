marlo_add_test(commandline SOURCES tst_commandline.cpp LIBS marlo_shell)
add_dependencies(tst_commandline marlo)
marlo_add_test(datalocation SOURCES tst_datalocation.cpp LIBS marlo_shell)

# The device-access rule, the desktop entry and the AppStream metadata.
add_test(NAME udevrule COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install/tst_udevrule.sh
         ${CMAKE_SOURCE_DIR}/packaging/make-udev-rule ${CMAKE_BINARY_DIR}/packaging/70-marlo.rules
         ${CMAKE_SOURCE_DIR}/modules/setting/apConfig.bin)
add_test(NAME desktopfiles COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install/tst_desktopfiles.sh
         ${CMAKE_SOURCE_DIR}/packaging)
# The Debian package, installed into a scratch root and started there.
add_test(NAME package COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install/tst_package.sh ${CMAKE_BINARY_DIR})
set_tests_properties(package PROPERTIES TIMEOUT 300 LABELS display RESOURCE_LOCK x_display)
# The bash completion, with a copy of the real program naming the profiles.
add_test(NAME completion COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install/tst_completion.sh
         ${CMAKE_SOURCE_DIR}/packaging/marlo.bash-completion ${CMAKE_BINARY_DIR})
