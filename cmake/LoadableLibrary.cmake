# nimdesk_loadable_library(<name> PROPERTY <property> FILE <module file stem> OBJECTS <object library>
#                          [DIRECT <source>] ENTRY <module entry source> LOADER <loader source>)
# A library a program either links or loads when first needed, as the program's <property> says
# ("module" loads it; unset links it):
# - <name>_direct: the objects (and DIRECT, the program's way in when they are linked), linked in;
# - the module lib<stem>.so: the objects and the module's entry;
# - <name>_module: the loader, which is told the module's file name and where the build put it as
#   MODULE_FILE_NAME and MODULE_BUILT_PATH;
# - <name>: the interface a library links, which gives the linking program one of the two.
# The objects are built position-independent, for the module, whose calls stay within it
# (-Bsymbolic) even where the program defines the same names, as its loader does.
function(nimdesk_loadable_library name)
  cmake_parse_arguments(ARG "" "PROPERTY;FILE;OBJECTS;DIRECT;ENTRY;LOADER" "" ${ARGN})
  set_target_properties(${ARG_OBJECTS} PROPERTIES POSITION_INDEPENDENT_CODE ON)

  add_library(${name}_direct STATIC ${ARG_DIRECT})
  target_link_libraries(${name}_direct PRIVATE ${ARG_OBJECTS})

  add_library(${name}_plugin MODULE ${ARG_ENTRY})
  set_target_properties(${name}_plugin PROPERTIES PREFIX "lib" OUTPUT_NAME ${ARG_FILE})
  target_link_libraries(${name}_plugin PRIVATE ${ARG_OBJECTS})
  target_link_options(${name}_plugin PRIVATE -Wl,-Bsymbolic)

  add_library(${name}_module STATIC ${ARG_LOADER})
  target_compile_definitions(${name}_module PRIVATE MODULE_FILE_NAME="lib${ARG_FILE}.so"
    MODULE_BUILT_PATH="$<TARGET_FILE:${name}_plugin>")
  target_link_libraries(${name}_module PRIVATE platform_files)
  add_dependencies(${name}_module ${name}_plugin)

  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE
    "$<IF:$<STREQUAL:$<TARGET_PROPERTY:${ARG_PROPERTY}>,module>,${name}_module,${name}_direct>")
endfunction()
