# tk_module(NAME folders DEPS ...): a static library from every source in src/<folder>/ for
# each folder of the list. Sources are globbed so that adding a class means adding its two
# files, nothing more.
function(tk_module name folders)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(sources)
  foreach(folder ${folders})
    file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
    list(APPEND sources ${folder_sources})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE tk_warnings)
endfunction()

# tk_test_suite(NAME folder DEPS ... [ENV "VAR=value"]): one GoogleTest executable per
# tests/<folder>/.
function(tk_test_suite name folder)
  cmake_parse_arguments(ARG "" "ENV" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} tk_test_support GTest::gmock GTest::gtest_main tk_warnings)
  add_dependencies(${name} tumblekin)
  if(ARG_ENV)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${ARG_ENV}")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
