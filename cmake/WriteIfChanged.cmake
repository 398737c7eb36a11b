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
