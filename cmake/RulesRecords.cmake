# The lists of the records a test reads from the machines' own rules headers: a machine whose record for a test is
# its own (its feature paths, slotdef/FeaturePathRecord.h; the chips its replies show, slotdef/ReplyChipRecord.h)
# writes it once, in its slotdef/<family>/Rules_<Name>.h, and nothing else names it.
#
# As a build step (cmake -P): reads every header of RULES_HEADERS (a list, in its order) for a line that opens a
# record ("    static constexpr <RECORD>") and writes OUTPUT, a source that includes INCLUDE and each such header
# and defines <FUNCTION>() as the rows that Add<Rules_<Name>>(rows) gives, one call a header; the file is rewritten
# only when the list changes, so an edit of a rules header rebuilds no more than its own users.
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_policy(VERSION 3.25)
  include(${CMAKE_CURRENT_LIST_DIR}/WriteIfChanged.cmake)
  set(included "")
  set(listed "")
  set(count 0)
  foreach(header IN LISTS RULES_HEADERS)
    file(STRINGS ${header} lines REGEX "^    static constexpr ${RECORD}[{ ]")
    if(NOT lines)
      continue()
    endif()
    lumora_rules_header(${header} leaf line)
    string(APPEND included "${line}")
    string(APPEND listed "    Add<slotdef::${leaf}>(rows);\n")
    math(EXPR count "${count} + 1")
  endforeach()
  string(REPLACE "::" ";" scope "${FUNCTION}")
  list(POP_BACK scope name)
  list(JOIN scope "::" space)
  set(text "// Made by the build from the machines' rules headers (cmake/RulesRecords.cmake): ${count} records.
#include \"${INCLUDE}\"

${included}
namespace ${space} {

${ROWS} ${name}() {
    ${ROWS} rows;
${listed}    return rows;
}

}  // namespace ${space}
")
  lumora_write_if_changed(${OUTPUT} "${text}")
  return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/WriteIfChanged.cmake)

# lumora_rules_records(<target> <name> RECORD <type and member> INCLUDE <header> FUNCTION <ns::function>
#                      ROWS <type>): adds to the test program <target> the generated source <name>.cpp of the records
# of every rules header (slotdef/<family>/Rules_*.h), remade before each build of it.
function(lumora_rules_records target name)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "RECORD;INCLUDE;FUNCTION;ROWS" "")
  file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/slotdef/*/Rules_*.h)
  lumora_sort_by_file_name(headers)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.stamp)
  add_custom_command(OUTPUT ${stamp} BYPRODUCTS ${output}
                     COMMAND ${CMAKE_COMMAND} "-DRULES_HEADERS=${headers}" "-DRECORD=${arg_RECORD}"
                             "-DINCLUDE=${arg_INCLUDE}" "-DFUNCTION=${arg_FUNCTION}" "-DROWS=${arg_ROWS}"
                             -DOUTPUT=${output} -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
                     COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
                     DEPENDS ${headers} ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
                     COMMENT "Listing the machines' ${name}" VERBATIM)
  target_sources(${target} PRIVATE ${output} ${stamp})
endfunction()

# The feature paths of the machines that write their own (tests/gameserver/FeaturePathTable.h).
function(lumora_feature_path_records target)
  lumora_rules_records(${target} FeaturePathRecords RECORD "FeaturePathRecord FeaturePaths"
                       INCLUDE tests/gameserver/FeaturePathTable.h FUNCTION featurepaths::Recorded
                       ROWS std::vector<featurepaths::MachinePaths>)
endfunction()

# The chips the hold-and-spin machines' replies show (tests/slots/ReplyChipsAndTiersTests.cpp).
function(lumora_reply_chip_records target)
  lumora_rules_records(${target} ReplyChipRecords RECORD "ReplyChipRecord ReplyChips"
                       INCLUDE tests/slots/ReplyChipRecords.h FUNCTION replychips::Recorded
                       ROWS replychips::Rows)
endfunction()
