# The list of the machines' registry entries (MachineRegistry.h's LUMORA_MACHINE_ENTRY), made from the machines'
# own files: each machine writes its entry once in the entry file beside its controller, and nothing else names it.
#
# As a build step (cmake -P): reads every file of MACHINE_SOURCES (a list, in its order) for the lines that open an
# entry and writes OUTPUT, a source that declares each entry and calls it from MachineGroups::DeclareEntries; the
# file is rewritten only when the list changes, so an edit of a machine's file rebuilds no more than that file. A
# name used twice is an error here (the link would report it later and less plainly).
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_policy(VERSION 3.25)
  set(names)
  set(where)
  foreach(source IN LISTS MACHINE_SOURCES)
    file(STRINGS ${source} lines REGEX "^LUMORA_MACHINE_ENTRY\\([A-Za-z0-9_]+\\)")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^LUMORA_MACHINE_ENTRY\\(([A-Za-z0-9_]+)\\).*$" "\\1" name "${line}")
      if(name IN_LIST names)
        message(FATAL_ERROR "machine entry ${name} is written twice (${source})")
      endif()
      list(APPEND names ${name})
    endforeach()
  endforeach()
  set(declared "")
  set(called "")
  foreach(name IN LISTS names)
    string(APPEND declared "void MachineEntry_${name}();\n")
    string(APPEND called "    MachineEntry_${name}();\n")
  endforeach()
  list(LENGTH names count)
  set(text "// Made by the build from the machines' files (cmake/MachineEntries.cmake): ${count} entries.
#include \"machines/groups/MachineGroups.h\"

${declared}
void MachineGroups::DeclareEntries() {
${called}}
")
  include(${CMAKE_CURRENT_LIST_DIR}/WriteIfChanged.cmake)
  lumora_write_if_changed(${OUTPUT} "${text}")
  return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/WriteIfChanged.cmake)

# lumora_machine_entries(<out>): the generated source of the entries of every machine folder beside the calling
# one (machines/*/), remade before each build of the library that compiles it.
function(lumora_machine_entries out)
  cmake_path(GET CMAKE_CURRENT_SOURCE_DIR PARENT_PATH machines)
  file(GLOB sources CONFIGURE_DEPENDS ${machines}/*/*.cpp)
  list(FILTER sources EXCLUDE REGEX "^${machines}/(groups|kit)/")
  list(SORT sources)
  lumora_listing_step(listed MachineEntries ${CMAKE_CURRENT_FUNCTION_LIST_FILE} MACHINE_SOURCES
                      "Listing the machines' registry entries" ${sources})
  set(${out} ${listed} PARENT_SCOPE)
endfunction()
