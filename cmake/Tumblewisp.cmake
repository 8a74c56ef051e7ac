# Helpers shared by every module's CMakeLists.txt.

# Options every target of ours compiles with: the source root as include path
# (includes read "engine/util/String.h"), warnings, and no floating-point
# contraction so float32 results are the same on every machine.
add_library(tw_options INTERFACE)
target_include_directories(tw_options INTERFACE ${CMAKE_SOURCE_DIR})
target_compile_options(tw_options INTERFACE
  -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers
  -ffp-contract=off)
target_compile_definitions(tw_options INTERFACE
  TW_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  TW_BINARY_DIR="${CMAKE_BINARY_DIR}")

# Where the generated sample-data tree is written.
set(TW_DATA_DIR ${CMAKE_BINARY_DIR}/data)

# Private folders for the tests: their settings file and runtime sockets.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/test-config ${CMAKE_BINARY_DIR}/test-runtime)
file(CHMOD ${CMAKE_BINARY_DIR}/test-runtime PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# tw_module(NAME <target> [DEPS <targets...>] [SOURCES <files...>])
# A static library of this folder's .cpp files (all of them unless SOURCES is
# given).
function(tw_module)
  cmake_parse_arguments(M "" "NAME" "DEPS;SOURCES" ${ARGN})
  if(M_SOURCES)
    set(srcs ${M_SOURCES})
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT srcs)
    # A module folder whose first source has not landed yet still configures.
    set(srcs ${CMAKE_BINARY_DIR}/tw_empty.cpp)
    file(WRITE ${srcs} "")
  endif()
  add_library(${M_NAME} STATIC ${srcs})
  target_link_libraries(${M_NAME} PUBLIC tw_options ${M_DEPS})
endfunction()

# tw_add_test(NAME <target> [LIBS <targets...>] [SOURCES <files...>])
# A GoogleTest executable of this folder's .cpp files, registered with CTest.
# Tests run headless: offscreen GL, the dummy audio driver, a fixed llvmpipe
# thread count, and a private config folder.
function(tw_add_test)
  cmake_parse_arguments(T "" "NAME" "LIBS;SOURCES" ${ARGN})
  if(T_SOURCES)
    set(srcs ${T_SOURCES})
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT srcs)
    return()
  endif()
  add_executable(${T_NAME} ${srcs})
  target_link_libraries(${T_NAME} PRIVATE tw_options ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${T_NAME} PRIVATE TW_DATA_DIR="${TW_DATA_DIR}")
  # The environment goes in through the test launcher: a list-valued
  # ENVIRONMENT property does not survive test discovery intact.
  set_target_properties(${T_NAME} PROPERTIES CROSSCOMPILING_EMULATOR
    "${CMAKE_COMMAND};-E;env;SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;LP_NUM_THREADS=2;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config;XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/test-runtime")
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60)
endfunction()

# tw_add_bench(NAME <target> [LIBS <targets...>] [SOURCES <files...>])
# A Google Benchmark executable; built with the tree, never run by the tests.
function(tw_add_bench)
  cmake_parse_arguments(B "" "NAME" "LIBS;SOURCES" ${ARGN})
  if(B_SOURCES)
    set(srcs ${B_SOURCES})
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT srcs)
    return()
  endif()
  add_executable(${B_NAME} ${srcs})
  target_link_libraries(${B_NAME} PRIVATE tw_options ${B_LIBS} benchmark::benchmark)
  target_compile_definitions(${B_NAME} PRIVATE TW_DATA_DIR="${TW_DATA_DIR}")
endfunction()
