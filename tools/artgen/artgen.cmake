# The scene's images: drawn by marlo-artgen into the build tree and compiled
# into the resources at the addresses the scene uses,
#   qrc:/<group>/modules/img/skin1/<group>/<name>.png   (grouped images)
#   qrc:/modules/img/<name>.png                          (window background,
#                                                         title bar and logo)
# marlo_add_scene_images(<target>) creates the static library <target> that
# carries them.

set(MARLO_IMAGES_
  background titleBar titleLogo)
set(MARLO_IMAGES_index
  minBtn minBtnH closeBtn closeBtnH sureBtn ask askH powerOn back backH
  dropBtn dropBtnU slide checkBtn)
set(MARLO_IMAGES_mouse MouseFront MouseSide mouseSidebtnN mouseSidebtnH mouseSidebtnS)
foreach(i RANGE 7)
  list(APPEND MARLO_IMAGES_mouse Mouse${i} Mouse${i}S MouseSide${i} MouseSide${i}S)
endforeach()
set(MARLO_IMAGES_lightControl colorBar speedScale)
set(MARLO_IMAGES_macros
  macroKeyDelay macroKeyPress macroKeyRelease macroMousePress macroMouseRelease)
# The recoil target and the weapons are always taken from skin folder 1.
set(MARLO_IMAGES_gun target M416 AKM M16A4 SCAR-L UNP9 Thomson)
set(MARLO_IMAGE_GROUPS "" index mouse lightControl macros gun)

function(marlo_add_scene_images target)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/img)
  set(relative)
  set(absolute)
  foreach(group IN LISTS MARLO_IMAGE_GROUPS)
    foreach(name IN LISTS MARLO_IMAGES_${group})
      if(group STREQUAL "")
        set(rel ${name}.png)
      else()
        set(rel ${group}/${name}.png)
      endif()
      list(APPEND relative ${rel})
      list(APPEND absolute ${out}/${rel})
    endforeach()
  endforeach()

  add_custom_command(
    OUTPUT ${absolute}
    COMMAND marlo_artgen ${out} ${relative}
    DEPENDS marlo_artgen
    COMMENT "Drawing the scene's images"
    VERBATIM)

  qt_add_library(${target} STATIC)
  foreach(group IN LISTS MARLO_IMAGE_GROUPS)
    set(files)
    foreach(name IN LISTS MARLO_IMAGES_${group})
      if(group STREQUAL "")
        set(file ${out}/${name}.png)
        set(alias modules/img/${name}.png)
        set(resource scene_images_top)
      else()
        set(file ${out}/${group}/${name}.png)
        set(alias modules/img/skin1/${group}/${name}.png)
        set(resource scene_images_${group})
      endif()
      set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS ${alias} GENERATED TRUE)
      list(APPEND files ${file})
    endforeach()
    qt_add_resources(${target} ${resource} PREFIX /${group} FILES ${files})
  endforeach()
endfunction()
