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

# The sanitized build: every target, the tests and tools too, with
# AddressSanitizer (leak checking included) and UndefinedBehaviorSanitizer;
# any finding ends the program with an error. The tests run with the options
# below. The graphics driver is loaded ahead for the whole of each test run:
# the GL library unloads it at the end, and what it keeps for the process
# would then be reported as leaks of nameless code. Allocations the driver
# and the libraries under it keep on purpose are listed by library in
# cmake/lsan-suppressions.txt.
if(TW_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  set(tw_preload "")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC links the sanitizer runtime as a shared library, which must come
    # first of all the libraries loaded.
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                    OUTPUT_VARIABLE tw_asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
    list(APPEND tw_preload ${tw_asan_runtime})
  endif()
  find_file(TW_EGL_VENDOR libEGL_mesa.so.0
    PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE} /usr/lib64 /usr/lib NO_DEFAULT_PATH)
  find_file(TW_DRI_DRIVER swrast_dri.so
    PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri /usr/lib64/dri /usr/lib/dri NO_DEFAULT_PATH)
  foreach(library TW_EGL_VENDOR TW_DRI_DRIVER)
    if(${library})
      list(APPEND tw_preload ${${library}})
    endif()
  endforeach()
  list(JOIN tw_preload ":" tw_preload)
  set(TW_SANITIZER_ENV
    "ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan-suppressions.txt:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    "LD_PRELOAD=${tw_preload}")
else()
  set(TW_SANITIZER_ENV "")
endif()

# Where the generated sample-data tree is written.
set(TW_DATA_DIR ${CMAKE_BINARY_DIR}/data)

# Private folders for the tests: their settings file and runtime sockets.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/test-config ${CMAKE_BINARY_DIR}/test-runtime)
file(CHMOD ${CMAKE_BINARY_DIR}/test-runtime PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# tw_sources(<out-var> <given sources...>): the sources given, else every .cpp
# of the calling folder.
function(tw_sources out)
  if(ARGN)
    set(${out} ${ARGN} PARENT_SCOPE)
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    set(${out} ${srcs} PARENT_SCOPE)
  endif()
endfunction()

# tw_module(NAME <target> [DEPS <targets...>] [SOURCES <files...>])
# A static library of this folder's .cpp files (all of them unless SOURCES is
# given).
function(tw_module)
  cmake_parse_arguments(M "" "NAME" "DEPS;SOURCES" ${ARGN})
  tw_sources(srcs ${M_SOURCES})
  if(NOT srcs)
    # A module folder whose first source has not landed yet still configures.
    set(srcs ${CMAKE_BINARY_DIR}/tw_empty.cpp)
    file(WRITE ${srcs} "")
  endif()
  add_library(${M_NAME} STATIC ${srcs})
  target_link_libraries(${M_NAME} PUBLIC tw_options ${M_DEPS})
endfunction()

# tw_executable(<target> <extra libs> <sources...>): an executable of ours
# that knows where the sample data is.
function(tw_executable name libs)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE tw_options ${libs})
  target_compile_definitions(${name} PRIVATE TW_DATA_DIR="${TW_DATA_DIR}")
endfunction()

# tw_add_test(NAME <target> [LIBS <targets...>] [SOURCES <files...>])
# A GoogleTest executable of this folder's .cpp files, registered with CTest.
# Tests run headless: offscreen GL, the dummy audio driver, a fixed llvmpipe
# thread count, and private config, runtime, data and cache folders.
function(tw_add_test)
  cmake_parse_arguments(T "" "NAME" "LIBS;SOURCES" ${ARGN})
  tw_sources(srcs ${T_SOURCES})
  if(NOT srcs)
    return()
  endif()
  tw_executable(${T_NAME} "${T_LIBS};GTest::gtest;GTest::gtest_main" ${srcs})
  # The environment goes in through the test launcher: a list-valued
  # ENVIRONMENT property does not survive test discovery intact.
  set(env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2
    XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/test-runtime
    XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-data XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-cache
    ${TW_SANITIZER_ENV})
  set_target_properties(${T_NAME} PROPERTIES CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${env}")
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60)
endfunction()

# tw_add_bench(NAME <target> [LIBS <targets...>] [SOURCES <files...>])
# A Google Benchmark executable; built with the tree, never run by the tests.
function(tw_add_bench)
  cmake_parse_arguments(B "" "NAME" "LIBS;SOURCES" ${ARGN})
  tw_sources(srcs ${B_SOURCES})
  if(NOT srcs)
    return()
  endif()
  tw_executable(${B_NAME} "${B_LIBS};benchmark::benchmark" ${srcs})
endfunction()
