# The VST 2.4 version derived from project versions.
#   cmake -P Version_test.cmake                 fails on a wrong number
#   cmake -Drefused=1.10 -P Version_test.cmake  prints the refusal of a version it cannot carry
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/Version.cmake)

if(DEFINED refused)
  qorm_vst2_version(number ${refused})
  message(FATAL_ERROR "${refused} was taken as ${number}")
endif()

foreach(case "1.0=1000" "1=1000" "1.2.3=1230" "2.0.1=2010" "1.2.3.4=1234" "12.9.9.9=12999" "0.1=100")
  string(REPLACE "=" ";" case "${case}")
  list(GET case 0 version)
  list(GET case 1 expected)
  qorm_vst2_version(number ${version})
  if(NOT number EQUAL expected)
    message(FATAL_ERROR "${version} gave ${number}, not ${expected}")
  endif()
endforeach()
