# The product's one version number is the project version (project() in the top CMakeLists.txt).
# Whatever shows a version takes it from there: the generated header app/ZR_Version.h (the plug-in
# formats' metadata), the package file names and the installers.

# qorm_vst2_version(OUT VERSION): VERSION as the one number VST 2.4 hosts read, the major number in
# thousands and one decimal digit each for the minor, patch and tweak numbers: 1.0 is 1000 (the
# number hosts have recorded for this product from the start), 1.2.3 is 1230. A part beyond 9 could
# not be told from its neighbours, so it is refused.
function(qorm_vst2_version out version)
  if(NOT version MATCHES "^[0-9]+(\\.[0-9]+)?(\\.[0-9]+)?(\\.[0-9]+)?$")
    message(FATAL_ERROR "the version '${version}' is not major[.minor[.patch[.tweak]]]")
  endif()
  string(REPLACE "." ";" parts "${version}.0.0.0")
  list(SUBLIST parts 0 4 parts)
  list(POP_FRONT parts number)
  math(EXPR number "${number} * 1000")
  set(weights 100 10 1)
  foreach(part weight IN ZIP_LISTS parts weights)
    if(part GREATER 9)
      message(FATAL_ERROR "the version '${version}' has a part beyond 9, which the VST 2.4 version cannot carry")
    endif()
    math(EXPR number "${number} + ${part} * ${weight}")
  endforeach()
  set(${out} ${number} PARENT_SCOPE)
endfunction()

# qorm_configure_version(): writes QORM_GENERATED_DIR/app/ZR_Version.h from the project version, and
# sets QORM_VERSION_MAJOR, _MINOR and _PATCH (0 where the project version leaves a part out) and
# QORM_VST2_VERSION for files the build configures (a format's metadata).
macro(qorm_configure_version)
  qorm_vst2_version(QORM_VST2_VERSION ${PROJECT_VERSION})
  foreach(part MAJOR MINOR PATCH)
    set(QORM_VERSION_${part} 0)
    if(NOT "${PROJECT_VERSION_${part}}" STREQUAL "")
      set(QORM_VERSION_${part} ${PROJECT_VERSION_${part}})
    endif()
  endforeach()
  configure_file(${CMAKE_SOURCE_DIR}/src/app/ZR_Version.h.in ${QORM_GENERATED_DIR}/app/ZR_Version.h @ONLY)
endmacro()
