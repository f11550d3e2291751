# What the packages hold. Each product declares itself once, beside the target that builds it:
#
#   qorm_package(FORMAT PRODUCT [CHECK PROGRAM [ARG...]])
#
# FORMAT is the kind of product: vst2, clap, lv2, vst3, or standalone (the Windows host). PRODUCT is
# a target (its file) or a bundle folder of the build tree. It is installed as the component FORMAT:
# on Linux into the folder its hosts scan, under the prefix (/usr in the .deb); on Windows at the
# top of the prefix, as the zips hold it, and the installers take it from there into the folders
# Windows hosts scan. CHECK proves that it works where a package put it: PROGRAM (a target, or a
# program's path), given the installed product's path and then the ARGs, succeeds when the product
# loads from there and passes audio.
#
# Each build tree's package-manifest.txt lists the version and what was declared, one tab-separated
# row each, for scripts/package and the package tests (tests/package).

# Where the hosts of each format look on Linux, under the prefix: the folders of Debian's plug-in
# packages.
set(QORM_LINUX_FOLDER_vst2 lib/vst)
set(QORM_LINUX_FOLDER_clap lib/clap)
set(QORM_LINUX_FOLDER_lv2 lib/lv2)
set(QORM_LINUX_FOLDER_vst3 lib/vst3)

function(qorm_package format product)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "CHECK")
  get_property(formats GLOBAL PROPERTY QORM_PACKAGE_FORMATS)
  if(format IN_LIST formats)
    message(FATAL_ERROR "qorm_package: the format '${format}' is declared twice")
  endif()
  if(WIN32)
    set(folder .)
  elseif(DEFINED QORM_LINUX_FOLDER_${format})
    set(folder ${QORM_LINUX_FOLDER_${format}})
  else()
    message(FATAL_ERROR "qorm_package: no Linux folder for the format '${format}'")
  endif()
  if(TARGET ${product})
    install(FILES $<TARGET_FILE:${product}> DESTINATION ${folder} COMPONENT ${format})
    set(name $<TARGET_FILE_NAME:${product}>)
  else()
    cmake_path(ABSOLUTE_PATH product BASE_DIRECTORY ${CMAKE_BINARY_DIR})
    install(DIRECTORY ${product} DESTINATION ${folder} COMPONENT ${format})
    cmake_path(GET product FILENAME name)
  endif()
  cmake_path(APPEND folder ${name} OUTPUT_VARIABLE path)
  cmake_path(NORMAL_PATH path)
  set_property(GLOBAL APPEND PROPERTY QORM_PACKAGE_FORMATS ${format})
  set_property(GLOBAL PROPERTY QORM_PACKAGE_PATH_${format} ${path})
  set_property(GLOBAL PROPERTY QORM_PACKAGE_CHECK_${format} ${arg_CHECK})
endfunction()

# qorm_write_package_manifest(): writes package-manifest.txt once every target exists, so a CHECK
# may name a test program defined after the product:
#   version <TAB> 1.0
#   strip <TAB> the toolchain's strip, which packages take the symbols out with
#   icon <TAB> the installers' icon (Windows)
#   format <TAB> vst2 <TAB> lib/vst/qorm.so <TAB> check program <TAB> its arguments
function(qorm_write_package_manifest)
  set(text "version\t${PROJECT_VERSION}\nstrip\t${CMAKE_STRIP}\n")
  if(WIN32)
    string(APPEND text "icon\t${QORM_ART_DIR}/${QORM_ICON_FILE}\n")
  endif()
  get_property(formats GLOBAL PROPERTY QORM_PACKAGE_FORMATS)
  foreach(format IN LISTS formats)
    get_property(path GLOBAL PROPERTY QORM_PACKAGE_PATH_${format})
    get_property(check GLOBAL PROPERTY QORM_PACKAGE_CHECK_${format})
    if(check)
      list(POP_FRONT check program)
      if(TARGET ${program})
        set(program $<TARGET_FILE:${program}>)
      endif()
      list(PREPEND check ${program})
    endif()
    list(JOIN check "\t" check)
    string(APPEND text "format\t${format}\t${path}\t${check}\n")
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/package-manifest.txt CONTENT "${text}")
endfunction()
