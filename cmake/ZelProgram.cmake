# The program folder: the manager, the add-in settings programs, the command line, the simulators
# and the files the programs look for beside themselves ("AiCode.Tbl", "AddIn.lst", "Prog",
# "AddInPrg"). The programs take their own folder as the program folder, the links on the PATH
# resolved, so an installed copy needs no environment variable.
#   zel_program(TARGET [COMMAND])   built into the build tree's program folder and installed into
#                                   the installed one; COMMAND also puts it on the PATH
#   zel_command(TARGET)             built where it is declared, installed into the program folder
#                                   and put on the PATH (for programs that need no folder files)
include(GNUInstallDirs)
set(ZEL_PROGRAM_DIR ${CMAKE_BINARY_DIR}/program)
set(ZEL_INSTALL_PROGRAM_DIR lib/zel1300)

function(zel_program target)
  cmake_parse_arguments(P "COMMAND" "" "" ${ARGN})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZEL_PROGRAM_DIR})
  if(P_COMMAND)
    zel_command(${target})
  else()
    install(TARGETS ${target} RUNTIME DESTINATION ${ZEL_INSTALL_PROGRAM_DIR})
  endif()
endfunction()

function(zel_command target)
  install(TARGETS ${target} RUNTIME DESTINATION ${ZEL_INSTALL_PROGRAM_DIR})
  # A relative link, so the installed tree can move (a staging folder, another prefix).
  set(name ${target}${CMAKE_EXECUTABLE_SUFFIX})
  file(RELATIVE_PATH to /${CMAKE_INSTALL_BINDIR} /${ZEL_INSTALL_PROGRAM_DIR}/${name})
  set(link ${CMAKE_BINARY_DIR}/path-links/${name})
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/path-links)
  file(CREATE_LINK ${to} ${link} SYMBOLIC)
  install(FILES ${link} DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()
