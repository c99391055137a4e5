# Puts the table reader program (manager/master/import/reader), built into the program folder,
# beside a target built elsewhere, where tableReaderProgram() looks for it.
function(zel_beside_table_reader target)
  add_dependencies(${target} zel-table-reader)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:zel-table-reader> $<TARGET_FILE_DIR:${target}>
    VERBATIM)
endfunction()
