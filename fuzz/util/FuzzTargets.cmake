# Helpers of the fuzz folders' CMakeLists.txt. A fuzz target is one source
# with LLVMFuzzerTestOneInput, built with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer; the libraries it links carry the coverage
# instrumentation and the checks when the whole build is configured with
#   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DTW_BUILD_FUZZ=ON \
#     -DTW_BUILD_TESTS=OFF -DTW_BUILD_BENCH=OFF \
#     "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
# and fuzz/util/run-fuzz.sh runs them by kind.
# Seeds: each folder has a writer program whose corpus target fills
# <build>/fuzz/<folder>/corpus/<kind> from hand-made inputs and the sample
# data. libFuzzer adds what it finds to its first folder, so give it a
# fresh one ahead of the seeds:
#   mkdir -p found && fuzz_wav -max_total_time=45 found <build>/fuzz/audio/corpus/wav
include_guard(GLOBAL)

# tw_fuzz_target(NAME <fuzz_kind> SOURCE <file.cpp> LIBS <targets...>)
function(tw_fuzz_target)
  cmake_parse_arguments(F "" "NAME;SOURCE" "LIBS" ${ARGN})
  add_executable(${F_NAME} ${F_SOURCE})
  target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer,address,undefined
                         -fno-sanitize-recover=undefined)
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${F_NAME} PRIVATE tw_options ${F_LIBS})
endfunction()

# tw_fuzz_corpus(NAME <writer> SOURCE <file.cpp> LIBS <targets...>)
# The seed writer, run as `<writer> <corpus folder> <sample-data folder>` by
# the target <writer>_corpus after the sample data is written. It runs on
# every build (it is quick) and overwrites only its own seeds.
function(tw_fuzz_corpus)
  cmake_parse_arguments(C "" "NAME;SOURCE" "LIBS" ${ARGN})
  add_executable(${C_NAME} ${C_SOURCE})
  target_link_libraries(${C_NAME} PRIVATE tw_options ${C_LIBS})
  add_custom_target(${C_NAME}_corpus ALL
    COMMAND $<TARGET_FILE:${C_NAME}> ${CMAKE_CURRENT_BINARY_DIR}/corpus ${TW_DATA_DIR}
    COMMENT "Writing the seed corpora in ${CMAKE_CURRENT_BINARY_DIR}/corpus"
    VERBATIM)
  add_dependencies(${C_NAME}_corpus ${C_NAME} sample_data)
endfunction()
