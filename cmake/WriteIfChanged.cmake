# lumora_write_if_changed(<file> <text>): writes a generated file only when its text changes, so that remaking it
# rebuilds nothing that reads it. Usable at configure time and in a build step's script (cmake -P).
function(lumora_write_if_changed file text)
  set(current "")
  if(EXISTS ${file})
    file(READ ${file} current)
  endif()
  if(NOT current STREQUAL text)
    file(WRITE ${file} "${text}")
  endif()
endfunction()

# lumora_listing_step(<out> <name> <script> <variable> <comment> <inputs>...): a build step that runs <script>
# (cmake -P) with the inputs as the list <variable> and OUTPUT as <name>.cpp in the calling folder's build folder,
# whenever an input or the script changed; a stamp marks the run, and the script rewrites the output only when its
# text changes. <out> is set to the output and the stamp, the sources of the library that compiles the list.
function(lumora_listing_step out name script variable comment)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.stamp)
  add_custom_command(OUTPUT ${stamp} BYPRODUCTS ${output}
                     COMMAND ${CMAKE_COMMAND} "-D${variable}=${ARGN}" -DOUTPUT=${output} -P ${script}
                     COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
                     DEPENDS ${ARGN} ${script} ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
                     COMMENT "${comment}" VERBATIM)
  set(${out} ${output} ${stamp} PARENT_SCOPE)
endfunction()

# lumora_sort_by_file_name(<list>): sorts a list of paths by their file names (a machine's files lie in its
# family's folder, and the lists made from them keep the order of the machines' names).
function(lumora_sort_by_file_name list)
  set(keyed)
  foreach(path IN LISTS ${list})
    get_filename_component(name ${path} NAME)
    list(APPEND keyed "${name}|${path}")
  endforeach()
  list(SORT keyed)
  set(sorted)
  foreach(entry IN LISTS keyed)
    string(REGEX REPLACE "^[^|]*\\|" "" path "${entry}")
    list(APPEND sorted ${path})
  endforeach()
  set(${list} ${sorted} PARENT_SCOPE)
endfunction()

# lumora_rules_header(<header> <class> <include>): a machine's rules header's class (Rules_<Name>, the file's name)
# and the line that includes it (slotdef/<family>/Rules_<Name>.h), for the listings made from the rules headers.
function(lumora_rules_header header class include)
  get_filename_component(leaf ${header} NAME_WE)
  get_filename_component(folder ${header} DIRECTORY)
  get_filename_component(family ${folder} NAME)
  set(${class} ${leaf} PARENT_SCOPE)
  set(${include} "#include \"slotdef/${family}/${leaf}.h\"\n" PARENT_SCOPE)
endfunction()
