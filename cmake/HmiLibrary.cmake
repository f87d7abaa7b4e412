# One shared library per source folder (so that a hundred test programs do
# not each carry a copy of it); sources are picked up by glob so that
# adding a file never needs an edit here. A folder with no sources yet gives an
# interface library, so that its dependants still link.
function(hmi_library name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  if(srcs)
    add_library(${name} SHARED ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_LINKS})
  endif()
endfunction()

# Every tests/<folder>/*_test.cpp becomes its own test executable, linked with
# the shared test main (which makes the Qt application).
function(hmi_tests folder)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(src ${tests})
    get_filename_component(base ${src} NAME_WE)
    set(exe ${folder}_${base})
    add_executable(${exe} ${src})
    target_link_libraries(${exe} PRIVATE ${ARG_LINKS} hmi_testsupport)
    target_compile_definitions(${exe} PRIVATE HMI_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
    add_test(NAME ${exe} COMMAND ${exe})
    # The time-out only ends a hang: the fuzz and differential tests took 220 s
    # of the former 300 under the sanitizers on a busy machine.
    set_tests_properties(${exe} PROPERTIES TIMEOUT 1200 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endforeach()
endfunction()
