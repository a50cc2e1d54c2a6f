# Checks what each layer's sources include (cmake -P). Fails, naming every
# offending line, when a file includes a layer it may not reach:
#   lib/core           core/ only: no widgets, no program layer
#   gamedata           core/ and gamedata/: no widgets
#   character          core/, gamedata/ and character/: no widgets
#   lib/widgets        core/ and widgets/: the library knows no program layer
# For lib/core, gamedata and character also no header of Qt's widget modules
# (a name found in one of WIDGET_HEADER_DIRS, with or without its module
# folder, e.g. <QWidget> or <QtWidgets/QWidget>).
#
# Variables: SOURCE_DIR (the tree to check), WIDGET_HEADER_DIRS (Qt's widget
# module include folders, separated by "|").

cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" WIDGET_HEADER_DIRS "${WIDGET_HEADER_DIRS}")
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

set(forbidden_lib_core widgets character gamedata app cli writers)
set(forbidden_gamedata widgets character app cli writers)
set(forbidden_character widgets app cli writers)
set(forbidden_lib_widgets character gamedata app cli writers)
set(widget_free lib/core gamedata character)

function(is_widget_header name result)
  set(${result} FALSE PARENT_SCOPE)
  foreach(dir IN LISTS WIDGET_HEADER_DIRS)
    get_filename_component(module "${dir}" NAME)
    string(REGEX REPLACE "^${module}/" "" bare "${name}")
    if(NOT bare MATCHES "/" AND EXISTS "${dir}/${bare}")
      set(${result} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

set(faults "")
foreach(layer lib/core gamedata character lib/widgets)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include")
    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "include[ \t]*[<\"]([^>\"]+)[>\"]")
        continue()
      endif()
      set(included "${CMAKE_MATCH_1}")
      string(REGEX MATCH "^[a-z]+" top "${included}")
      string(REPLACE "/" "_" layer_key "${layer}")
      if(included MATCHES "^[a-z]+/" AND top IN_LIST forbidden_${layer_key})
        string(APPEND faults "${shown}: includes \"${included}\" (layer ${top}/ is out of reach of ${layer})\n")
      endif()
      if(layer IN_LIST widget_free)
        is_widget_header("${included}" widget)
        if(widget)
          string(APPEND faults "${shown}: includes <${included}> (a widget header)\n")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  # One unwrapped line per fault, then the failure.
  message(NOTICE "${faults}")
  message(FATAL_ERROR "Includes cross the layers (see above).")
endif()
message(STATUS "Every layer includes only what it may.")
