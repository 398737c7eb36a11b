# The list of the machines' feature command records (slotdef/FeatureRecord.h), made from the machines' own rules
# headers: each feature machine writes its records in its slotdef/<family>/Rules_<Name>.h, and nothing else names
# them.
#
# As a build step (cmake -P): reads every header of RULES_HEADERS (a list, in its order) for the lines that open a
# record ("    static constexpr FeatureRecord <Name>") and writes OUTPUT, a source that includes each such header and
# lists its class's records, in the header's order, for FeatureRecord::Listed; the file is rewritten only when the
# list changes, so an edit of a rules header rebuilds no more than its own users.
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_policy(VERSION 3.25)
  set(opening "^    static constexpr FeatureRecord ([A-Za-z0-9_]+)")
  set(included "")
  set(listed "")
  set(count 0)
  foreach(header IN LISTS RULES_HEADERS)
    file(STRINGS ${header} lines REGEX "${opening}")
    if(NOT lines)
      continue()
    endif()
    get_filename_component(leaf ${header} NAME_WE)
    get_filename_component(folder ${header} DIRECTORY)
    get_filename_component(family ${folder} NAME)
    string(APPEND included "#include \"slotdef/${family}/${leaf}.h\"\n")
    foreach(line IN LISTS lines)
      string(REGEX MATCH "${opening}" opened "${line}")
      string(APPEND listed "        &${leaf}::${CMAKE_MATCH_1},\n")
      math(EXPR count "${count} + 1")
    endforeach()
  endforeach()
  set(text "// Made by the build from the machines' rules headers (cmake/FeatureRecords.cmake): ${count} feature records.
#include \"slotdef/FeatureRecord.h\"

${included}
namespace slotdef {

std::vector<const FeatureRecord*> FeatureRecord::Listed() {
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

# lumora_feature_records(<out>): the generated source of the feature records of every rules header of the calling
# folder (slotdef/<family>/Rules_*.h), remade before each build of the library that compiles it.
function(lumora_feature_records out)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/Rules_*.h)
  lumora_sort_by_file_name(headers)
  lumora_listing_step(listed FeatureRecords ${CMAKE_CURRENT_FUNCTION_LIST_FILE} RULES_HEADERS
                      "Listing the machines' feature records" ${headers})
  set(${out} ${listed} PARENT_SCOPE)
endfunction()
