# Shared build settings and the one-library-per-folder helper.

add_library(lumora_options INTERFACE)
target_include_directories(lumora_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(lumora_options INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
if(LUMORA_WERROR)
  target_compile_options(lumora_options INTERFACE -Werror)
endif()
if(LUMORA_SANITIZE)
  target_compile_options(lumora_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(lumora_options INTERFACE -fsanitize=address,undefined)
endif()
# The fuzz build instruments every library for libFuzzer's coverage and checks it with AddressSanitizer and
# UndefinedBehaviorSanitizer; undefined behaviour stops the run (no recovery), so integer faults count as crashes.
# Only the fuzz targets link libFuzzer itself (fuzz/CMakeLists.txt); the other programs link the sanitizers only.
# The function-type check of indirect calls is left out: clang 14 cannot emit it together with the coverage
# instrumentation in coroutine bodies ("Cannot represent a difference across sections").
if(LUMORA_FUZZ)
  target_compile_options(lumora_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
                                                  -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(lumora_options INTERFACE -fsanitize=address,undefined)
endif()

# lumora_library(<target> DEPS <targets...>)
# Builds every .cpp of the calling folder (not its subfolders) into one static library.
function(lumora_library target)
  cmake_parse_arguments(L "" "" "DEPS;SOURCES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(APPEND sources ${L_SOURCES})
  add_library(${target} STATIC ${sources})
  target_link_libraries(${target} PUBLIC lumora_options ${L_DEPS})
endfunction()

# lumora_optimize_under_sanitizers(<target>)
# The sanitizer build is not optimized, but the slot maths play millions of spins in their tests (each machine's
# return-to-player check and round check), which at -O0 under the sanitizers took minutes a machine. Their
# libraries build at -O1, AddressSanitizer's advised level: every check stays and they run about three times
# faster. GCC's maybe-uninitialized warning misfires there (in libstdc++'s regex) and is left out.
function(lumora_optimize_under_sanitizers target)
  if(LUMORA_SANITIZE)
    target_compile_options(${target} PRIVATE -O1 -Wno-maybe-uninitialized)
  endif()
endfunction()

# The folder of the loopback tests' certificate chains (tests/authority).
set(LUMORA_TEST_AUTHORITY_DIR ${PROJECT_BINARY_DIR}/test-authority)

# lumora_test(<target> DEPS <targets...>)
# One GoogleTest program from every .cpp of the calling folder, each test registered with CTest.
function(lumora_test target)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE lumora_options ${L_DEPS} lumora_test_paths GTest::gtest GTest::gmock
                                          GTest::gtest_main)
  include(GoogleTest)
  # The device key of the secure store lives in a keystore folder of the build, not in the user's home. The
  # loopback tests' certificate chains are made once, before the tests (tests/authority). Test names leave out a
  # parameter's printed value: CTest keeps each test's cost by a name without spaces, and runs the costliest first
  # only when a name stays the same from run to run (a printed value may hold an address).
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 NO_PRETTY_TYPES NO_PRETTY_VALUES PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED TestAuthority
                       ENVIRONMENT "LUMORA_KEYSTORE_DIR=${PROJECT_BINARY_DIR}/test-keystore")
endfunction()
