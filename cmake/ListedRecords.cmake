# The lists of the records the machines write in their own rules headers for the shared code to find (the pool
# records, slotdef/PoolRecord.h; the feature command records, slotdef/FeatureRecord.h): each machine writes its
# records once, in its slotdef/<family>/Rules_<Name>.h, and nothing else names them.
#
# As a build step (cmake -P): OUTPUT's name says the record type (PoolRecords.cpp lists PoolRecord); reads every
# header of RULES_HEADERS (a list, in its order) for the lines that open such a record ("    static constexpr
# PoolRecord <Name>") and writes OUTPUT, a source that includes each such header and lists its class's records, in
# the header's order, for <Type>::Listed; the file is rewritten only when the list changes, so an edit of a rules
# header rebuilds no more than its own users.
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_policy(VERSION 3.25)
  include(${CMAKE_CURRENT_LIST_DIR}/WriteIfChanged.cmake)
  get_filename_component(stem ${OUTPUT} NAME_WE)
  string(REGEX REPLACE "s$" "" type "${stem}")
  set(opening "^    static constexpr ${type} ([A-Za-z0-9_]+)")
  set(included "")
  set(listed "")
  set(count 0)
  foreach(header IN LISTS RULES_HEADERS)
    file(STRINGS ${header} lines REGEX "${opening}")
    if(NOT lines)
      continue()
    endif()
    lumora_rules_header(${header} leaf line)
    string(APPEND included "${line}")
    foreach(line IN LISTS lines)
      string(REGEX MATCH "${opening}" opened "${line}")
      string(APPEND listed "        &${leaf}::${CMAKE_MATCH_1},\n")
      math(EXPR count "${count} + 1")
    endforeach()
  endforeach()
  set(text "// Made by the build from the machines' rules headers (cmake/ListedRecords.cmake): ${count} records.
#include \"slotdef/${type}.h\"

${included}
namespace slotdef {

std::vector<const ${type}*> ${type}::Listed() {
    return {
${listed}    };
}

}  // namespace slotdef
")
  lumora_write_if_changed(${OUTPUT} "${text}")
  return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/WriteIfChanged.cmake)

# lumora_listed_records(<out> <Type>): the generated source of the <Type> records of every rules header of the
# calling folder (slotdef/<family>/Rules_*.h), remade before each build of the library that compiles it.
function(lumora_listed_records out type)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/Rules_*.h)
  lumora_sort_by_file_name(headers)
  lumora_listing_step(listed ${type}s ${CMAKE_CURRENT_FUNCTION_LIST_FILE} RULES_HEADERS
                      "Listing the machines' ${type} records" ${headers})
  set(${out} ${listed} PARENT_SCOPE)
endfunction()
