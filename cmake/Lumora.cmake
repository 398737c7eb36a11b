# Shared build settings and the one-library-per-folder helper.

add_library(lumora_options INTERFACE)
target_include_directories(lumora_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(lumora_options INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
if(LUMORA_WERROR)
  target_compile_options(lumora_options INTERFACE -Werror)
endif()
# UndefinedBehaviorSanitizer's object-size check is left out beside AddressSanitizer, which checks every access
# against the object's real bounds (heap, stack and globals) where object-size checks the accesses whose object
# size the compiler can tell. With it clang 14 inlines next to nothing, even at -O1 (std::string's and std::map's
# accessors stay calls): the slot machine controller compiled in 27 s against 18 s without it, the round check's
# test file in 22 s against 14 s, and a machine's sanitized round check ran about 10 % longer.
set(LUMORA_SANITIZERS -fsanitize=address,undefined -fno-sanitize=object-size)
if(LUMORA_SANITIZE)
  target_compile_options(lumora_options INTERFACE ${LUMORA_SANITIZERS} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(lumora_options INTERFACE -fsanitize=address,undefined)
endif()
# The fuzz build instruments every library for libFuzzer's coverage and checks it with AddressSanitizer and
# UndefinedBehaviorSanitizer; undefined behaviour stops the run (no recovery), so integer faults count as crashes.
# It is for long fuzz runs; the sanitizer build also builds the fuzz targets and runs their short bounded runs, each
# with instrumented copies of its own subject files only (fuzz/CMakeLists.txt).
# Only the fuzz targets link libFuzzer itself (fuzz/CMakeLists.txt); the other programs link the sanitizers only.
# The fuzz preset builds at -O1 with line tables, AddressSanitizer's advised level, which compiles faster than -O2.
# The function-type check of indirect calls is left out: clang 14 cannot emit it together with the coverage
# instrumentation in coroutine bodies ("Cannot represent a difference across sections").
if(LUMORA_FUZZ)
  target_compile_options(lumora_options INTERFACE -fsanitize=fuzzer-no-link ${LUMORA_SANITIZERS} -fno-sanitize=function
                                                  -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(lumora_options INTERFACE -fsanitize=address,undefined)
endif()

# The local server's allocator. Its requests allocate and free on the io threads in turn, the store's batches are
# freed on other threads than made them, and glibc's allocator keeps only a few freed blocks of a size on the
# freeing thread (its tcache) and hands the rest back to the arena that made them, under that arena's lock: the
# server's lock was held about a fifth longer a spin on one io thread, a tenth on eight, than with tcmalloc, whose
# per-thread caches take such blocks as their own (glibc with a tcache of 1,000 blocks a size did better too).
# The server's programs (the server and its benchmarks) link tcmalloc when it is found; the sanitizer and fuzz
# builds keep the allocator their sanitizers bring, and a build without it keeps the system's (LUMORA_TCMALLOC OFF
# to choose so).
option(LUMORA_TCMALLOC "Link the local server's programs with tcmalloc when it is found" ON)
add_library(lumora_server_allocator INTERFACE)
if(LUMORA_TCMALLOC AND NOT LUMORA_SANITIZE AND NOT LUMORA_FUZZ AND NOT CMAKE_CXX_FLAGS_RELWITHDEBINFO MATCHES "-fsanitize"
   AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  find_library(LUMORA_TCMALLOC_LIBRARY NAMES tcmalloc_minimal)
  if(LUMORA_TCMALLOC_LIBRARY)
    # Linked whether or not the linker sees a use of it: its malloc takes the place of the system's.
    target_link_libraries(lumora_server_allocator INTERFACE "-Wl,--push-state,--no-as-needed" ${LUMORA_TCMALLOC_LIBRARY}
                                                            "-Wl,--pop-state")
  else()
    message(STATUS "tcmalloc not found (Debian: libgoogle-perftools-dev): the server's programs use the system's allocator")
  endif()
endif()

# lumora_library(<target> [ROOMS] DEPS <targets...>)
# Builds every .cpp of the calling folder (not its subfolders) into one static library; with ROOMS, also every .cpp
# of its rooms, the subfolders one level down that are no library of their own (no CMakeLists.txt).
function(lumora_library target)
  cmake_parse_arguments(L "ROOMS" "" "DEPS;SOURCES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(L_ROOMS)
    lumora_room_sources(room_sources)
    list(APPEND sources ${room_sources})
  endif()
  list(APPEND sources ${L_SOURCES})
  add_library(${target} STATIC ${sources})
  target_link_libraries(${target} PUBLIC lumora_options ${L_DEPS})
  set_property(GLOBAL APPEND PROPERTY LUMORA_LIBRARIES ${target})
  lumora_optimize_under_sanitizers(${target})
  target_precompile_headers(${target} REUSE_FROM lumora_library_pch)
endfunction()

# lumora_optimize_under_sanitizers(<target>)
# The sanitizer build is a debug build, but its tests play millions of spins (each machine's return-to-player
# check, round check and soak), which with every library at -O0 under the sanitizers took minutes a machine. The
# libraries (every lumora_library and the player) build at -O1, AddressSanitizer's advised level: every check stays
# and they run about three times faster; the test programs' own files stay at -O0, which compiles in half the time.
# GCC's maybe-uninitialized warning misfires at -O1 (in libstdc++'s regex) and is left out.
function(lumora_optimize_under_sanitizers target)
  if(LUMORA_SANITIZE)
    target_compile_options(${target} PRIVATE -O1 $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
  endif()
endfunction()

# The folder of the loopback tests' certificate chains (tests/authority).
set(LUMORA_TEST_AUTHORITY_DIR ${PROJECT_BINARY_DIR}/test-authority)

# lumora_test_options(<target>)
# The compile options of the test programs' own files. A test file's compile time is mostly GoogleTest's and the
# standard library's templates, which take about 40 % longer at -O2 than at -O1; the code under test is in the
# libraries, which keep the build's own level. GCC's maybe-uninitialized warning misfires at -O1 (on std::optional)
# and is left out there.
function(lumora_test_options target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1>
      "$<$<AND:$<CONFIG:RelWithDebInfo,Release>,$<CXX_COMPILER_ID:GNU>>:-Wno-maybe-uninitialized>")
endfunction()

# lumora_room_sources(<out>): the .cpp files of the calling folder's rooms, its subfolders without a CMakeLists.txt.
function(lumora_room_sources out)
  file(GLOB rooms LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  set(found)
  foreach(room IN LISTS rooms)
    if(IS_DIRECTORY ${room} AND NOT EXISTS ${room}/CMakeLists.txt)
      file(GLOB room_files CONFIGURE_DEPENDS ${room}/*.cpp)
      list(APPEND found ${room_files})
    endif()
  endforeach()
  list(SORT found)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# lumora_test(<target> [ROOMS] DEPS <targets...> [LONG <regex>])
# One GoogleTest program from every .cpp of the calling folder (with ROOMS, and of its rooms), each test registered
# with CTest. LONG names the
# tests that run for tens of seconds (a regular expression over their names): CTest starts them first. It orders a
# run by the test times it kept from the last one, which a fresh build folder has none of; without the hint the
# longest tests, registered late, would start last and the run would end waiting on a few of them.
function(lumora_test target)
  cmake_parse_arguments(L "ROOMS" "LONG" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(L_ROOMS)
    lumora_room_sources(room_sources)
    list(APPEND sources ${room_sources})
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE lumora_options ${L_DEPS} lumora_test_paths GTest::gtest GTest::gmock
                                          GTest::gtest_main)
  lumora_test_options(${target})
  target_precompile_headers(${target} REUSE_FROM lumora_test_pch)
  if(LUMORA_SANITIZE)
    set_property(GLOBAL APPEND PROPERTY LUMORA_SANITIZED_TESTS ${target})
  endif()
  include(GoogleTest)
  # The device key of the secure store lives in a keystore folder of the build, not in the user's home. The
  # loopback tests' certificate chains are made once, before the tests (tests/authority). Test names leave out a
  # parameter's printed value: CTest keeps each test's cost by a name without spaces, and runs the costliest first
  # only when a name stays the same from run to run (a printed value may hold an address).
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 NO_PRETTY_TYPES NO_PRETTY_VALUES PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED TestAuthority
                       ENVIRONMENT "LUMORA_KEYSTORE_DIR=${PROJECT_BINARY_DIR}/test-keystore")
  if(L_LONG)
    # Read by CTest after the program's discovered tests (${target}_TESTS), whose names it matches.
    set(cost_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_long.cmake)
    file(WRITE ${cost_file}
         "foreach(test IN LISTS ${target}_TESTS)\n"
         "  if(test MATCHES [=[${L_LONG}]=])\n"
         "    set_tests_properties(\"\${test}\" PROPERTIES COST 1000)\n"
         "  endif()\n"
         "endforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${cost_file})
  endif()
endfunction()

# Precompiled headers: the standard library's headers that the libraries' files include most (lumora_library_pch),
# and those every test file leans on, GoogleTest's and the standard library's (lumora_test_pch, tests/), each
# compiled once per build with the flags of the files that use it. A library's file spends about a second and a
# half in those headers: precompiled, they take a quarter off the libraries' GCC compile and a fifth off their
# sanitized clang one, and a fifth off the test files' compile in either.
#
# The compiler cache serves a fresh clone the files compiled with them, wherever the clone lies, when the
# precompiled header's flags name no path the cache cannot make relative, and when what it holds does not send the
# compiler back to the clone it was made in. CMake's own clang flags pass the header's absolute path behind
# -Xclang, which the cache leaves as it is; these pass the same at the driver's level, with the header's files
# embedded in the precompiled one (one that the cache brings from another clone reads nothing of that clone) and
# no file times in it. The extension is not clang's own: given a header to include, the driver takes a .pch beside
# it in the header's place, and the header being made would include its own last build.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(CMAKE_PCH_EXTENSION .clangpch)
  set(CMAKE_CXX_COMPILE_OPTIONS_CREATE_PCH -Xclang -emit-pch -Xclang -fno-pch-timestamp -Xclang -fmodules-embed-all-files
                                           -include <PCH_HEADER> -x c++-header)
  set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -include-pch <PCH_FILE>)
endif()

# With the standard headers precompiled, GCC (12 here) reports its bounds and string-operation warnings from inside
# the standard library's inlined code, which it leaves out when the same headers are read as system headers: copies
# past a short string's buffer in std::string's moves and concatenations that cannot happen. AddressSanitizer
# checks every real access in the sanitizer builds.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(lumora_options INTERFACE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
endif()

file(WRITE ${PROJECT_BINARY_DIR}/library_pch.cpp "")
add_library(lumora_library_pch OBJECT ${PROJECT_BINARY_DIR}/library_pch.cpp)
target_link_libraries(lumora_library_pch PRIVATE lumora_options)
lumora_optimize_under_sanitizers(lumora_library_pch)
target_precompile_headers(lumora_library_pch PRIVATE <algorithm> <array> <atomic> <chrono> <cmath> <coroutine> <cstdint>
                          <deque> <filesystem> <functional> <map> <memory> <optional> <random> <set> <span> <stdexcept>
                          <string> <string_view> <utility> <variant> <vector>)

# In the sanitizer build a test program's own files compile at -O0 and the libraries at -O1, and both emit their
# own copy of every inline function they call without inlining it (the standard containers' accessors; a slot
# window's cell lookup, which UndefinedBehaviorSanitizer's checks make too large to inline at -O1). The linker keeps
# the first copy it reads, and it reads the program's own files first: the libraries' calls ran the test files'
# unoptimised copies, a third of a machine's sanitized return-to-player check and a quarter of its round check.
# Each test program therefore reads the project's libraries it links (all their members) ahead of its own files,
# so that their copies come first. Called once every library and test program is defined.
# lumora_project_libraries(<target> <out>): the project's static libraries that <target> links, directly or not.
function(lumora_project_libraries target out)
  set(found)
  set(seen)
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    get_target_property(type ${current} TYPE)
    if(type STREQUAL "EXECUTABLE")
      get_target_property(links ${current} LINK_LIBRARIES)
    else()
      get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
    endif()
    foreach(link IN LISTS links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(NOT TARGET ${link} OR link IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${link})
      get_target_property(imported ${link} IMPORTED)
      get_target_property(linkType ${link} TYPE)
      if(NOT imported AND linkType STREQUAL "STATIC_LIBRARY")
        list(APPEND found ${link})
        list(APPEND pending ${link})
      elseif(NOT imported AND linkType STREQUAL "INTERFACE_LIBRARY")
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(lumora_link_libraries_first)
  get_property(programs GLOBAL PROPERTY LUMORA_SANITIZED_TESTS)
  foreach(program IN LISTS programs)
    lumora_project_libraries(${program} libraries)
    set(files)
    foreach(library IN LISTS libraries)
      list(APPEND files $<TARGET_FILE:${library}>)
    endforeach()
    target_link_options(${program} PRIVATE LINKER:--whole-archive ${files} LINKER:--no-whole-archive)
  endforeach()
endfunction()
if(LUMORA_SANITIZE)
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL lumora_link_libraries_first)
endif()
