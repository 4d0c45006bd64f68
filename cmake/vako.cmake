# vako_library(NAME DIRS dir... [LIBS lib...]): a static library of every .cpp in the dirs.
# A library whose folders hold no source yet is still defined, so that targets can link it.
function(vako_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    set(stub "${CMAKE_BINARY_DIR}/stub_${name}.cpp")
    file(WRITE "${stub}" "// no sources yet\n")
    set(sources "${stub}")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  target_compile_options(${name} PRIVATE ${VAKO_WARNINGS})
  if(ARG_LIBS)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  endif()
endfunction()

# vako_test(NAME DIR [LIBS lib...]): a GoogleTest program of every .cpp in tests/DIR, each
# test registered with ctest. Tests run headless: SDL's offscreen video and disk audio.
function(vako_test name dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${VAKO_WARNINGS})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}/tests")
  target_compile_definitions(${name} PRIVATE VAKO_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                             VAKO_BINARY_DIR="${CMAKE_BINARY_DIR}")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  include(GoogleTest)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}")
  # The environment is set after discovery: passed through gtest_discover_tests' PROPERTIES,
  # the list would be split and every variable after the first taken for a property name.
  set(env "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;SDL_FRAMEBUFFER_ACCELERATION=0;ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  set(env_script "${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake")
  file(WRITE "${env_script}"
    "foreach(test IN LISTS ${name}_TESTS)\n  set_tests_properties(\"\${test}\" PROPERTIES ENVIRONMENT \"${env}\")\nendforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${env_script}")
endfunction()

# The save store's slot files and codec with the named records kept in one file of their own
# (src/platform/browser/records/) in place of the SQLite database: the browser's store, also
# built natively so that its tests run here.
function(vako_file_storage_library name)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/platform/storage/*.cpp")
  list(FILTER sources EXCLUDE REGEX "RecordStorage\\.cpp$")
  add_library(${name} STATIC ${sources} "${CMAKE_SOURCE_DIR}/src/platform/browser/records/FileRecordStorage.cpp")
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  target_compile_options(${name} PRIVATE ${VAKO_WARNINGS})
  target_link_libraries(${name} PUBLIC vako_platform_core)
endfunction()
