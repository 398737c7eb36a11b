# The list of the machines' pool records (slotdef/PoolRecord.h), made from the machines' own rules headers: each
# pool machine writes its record once, in its slotdef/<family>/Rules_<Name>.h, and nothing else names it.
#
# As a build step (cmake -P): reads every header of RULES_HEADERS (a list, in its order) for a line that opens a
# record ("    static constexpr PoolRecord JackpotPools") and writes OUTPUT, a source that includes each such
# header and lists its class's record for PoolRecord::Listed; the file is rewritten only when the list changes, so
# an edit of a rules header rebuilds no more than its own users.
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_policy(VERSION 3.25)
  set(included "")
  set(listed "")
  set(count 0)
  foreach(header IN LISTS RULES_HEADERS)
    file(STRINGS ${header} lines REGEX "^    static constexpr PoolRecord JackpotPools")
    if(NOT lines)
      continue()
    endif()
    get_filename_component(leaf ${header} NAME_WE)
    get_filename_component(folder ${header} DIRECTORY)
    get_filename_component(family ${folder} NAME)
    string(APPEND included "#include \"slotdef/${family}/${leaf}.h\"\n")
    string(APPEND listed "        &${leaf}::JackpotPools,\n")
    math(EXPR count "${count} + 1")
  endforeach()
  set(text "// Made by the build from the machines' rules headers (cmake/PoolRecords.cmake): ${count} pool records.
#include \"slotdef/PoolRecord.h\"

${included}
namespace slotdef {

std::vector<const PoolRecord*> PoolRecord::Listed() {
    return {
${listed}    };
}

}  // namespace slotdef
")
  include(${CMAKE_CURRENT_LIST_DIR}/WriteIfChanged.cmake)
  lumora_write_if_changed(${OUTPUT} "${text}")
  return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/WriteIfChanged.cmake)

# lumora_pool_records(<out>): the generated source of the pool records of every rules header of the calling folder
# (slotdef/<family>/Rules_*.h), remade before each build of the library that compiles it.
function(lumora_pool_records out)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/Rules_*.h)
  lumora_sort_by_file_name(headers)
  lumora_listing_step(listed PoolRecords ${CMAKE_CURRENT_FUNCTION_LIST_FILE} RULES_HEADERS
                      "Listing the machines' pool records" ${headers})
  set(${out} ${listed} PARENT_SCOPE)
endfunction()
