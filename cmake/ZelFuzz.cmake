# What every libFuzzer target shares: a configuration of its own for clang (built by its
# scripts/fuzz-*.sh, not by the main build), its own copies of the sources it needs, and
# AddressSanitizer with UBSan. Included right after project().
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
find_package(Qt6 REQUIRED COMPONENTS Core)
find_package(ICU REQUIRED COMPONENTS uc)
get_filename_component(ZEL_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# zel_fuzz_target(NAME HARNESS SOURCE...): SOURCEs relative to the project root.
function(zel_fuzz_target name harness)
  list(TRANSFORM ARGN PREPEND ${ZEL_ROOT}/ OUTPUT_VARIABLE sources)
  add_executable(${name} ${harness} ${sources})
  target_include_directories(${name} PRIVATE ${ZEL_ROOT})
  target_compile_options(${name} PRIVATE -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE Qt6::Core ICU::uc)
endfunction()
