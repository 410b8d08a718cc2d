# The layers, each a static library of its folders that links only the layers named as
# its dependencies (and through them those further left):
#
#   base → document → formats → render → fontexport → model (the window models) → ui (Qt)
#                                                   ↘ cli (tessarin-cli, no window model)
#
# and beside them picture (PNG and BMP in and out, Qt Gui), which fontexport and what is
# right of it may use, convert (a picture's pixels to fonts and a view, on the document
# alone), which the model and cli may use, and tools (what the pictures' events do at
# cells, on an edit session of the document), which the model uses.
#
# A layer of several folders (the window models) names the headers each folder publishes:
# what the layer's other folders, and everything beyond the layer, may include of it. A
# folder's other headers are its own.
#
# This table is the one statement of the layering. Three checks hold the code to it:
#  - every layer's library is linked whole (every object, used or not) with only its
#    declared dependencies, so a call the wrong way round is an undefined symbol and the
#    build fails (tessarin_layer_link_checks below);
#  - tests/layers/check_layers.py reads the table (written to layers.json) and refuses any
#    #include of a header of a layer that is not to the left, by any path, since inline
#    functions and templates never reach the linker; a header a folder does not publish,
#    from anywhere but that folder; and Qt headers outside ui, picture's sources and the
#    program entry;
#  - each layer's tests are an executable of their own, linked with that layer alone.

set(TESSARIN_LAYERS "" CACHE INTERNAL "")

# tessarin_layer(NAME DIRS folder… [DEPS layer… ] [LIBS target…] [EXTRA source…]
#                [PUBLISHES folder/header…])
# DEPS are other layers by name (base, document, …); LIBS are outside libraries.
function(tessarin_layer name)
  cmake_parse_arguments(L "" "" "DIRS;DEPS;LIBS;EXTRA;PUBLISHES" ${ARGN})
  set(globs)
  foreach(dir ${L_DIRS})
    list(APPEND globs src/${dir}/*.cpp)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${globs})
  add_library(tessarin_${name} STATIC ${sources} ${L_EXTRA})
  target_include_directories(tessarin_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
  set(dep_targets)
  foreach(dep ${L_DEPS})
    list(APPEND dep_targets tessarin_${dep})
  endforeach()
  target_link_libraries(tessarin_${name} PUBLIC ${dep_targets} ${L_LIBS})
  target_compile_options(tessarin_${name} PRIVATE ${TESSARIN_WARNINGS})
  set(TESSARIN_LAYERS ${TESSARIN_LAYERS} ${name} CACHE INTERNAL "")
  set(TESSARIN_LAYER_${name}_DIRS ${L_DIRS} CACHE INTERNAL "")
  set(TESSARIN_LAYER_${name}_DEPS ${L_DEPS} CACHE INTERNAL "")
  set(TESSARIN_LAYER_${name}_PUBLISHES ${L_PUBLISHES} CACHE INTERNAL "")
endfunction()

# Every layer's library linked whole into a program of its own, beside its declared
# dependencies only: an object that calls into a layer to its right leaves an undefined
# symbol, and the link fails.
function(tessarin_layer_link_checks)
  set(main ${CMAKE_BINARY_DIR}/generated/layer_check_main.cpp)
  file(WRITE ${main} "// Links a layer whole; it never runs.\nint main() { return 0; }\n")
  foreach(layer ${TESSARIN_LAYERS})
    add_executable(layer_check_${layer} ${main})
    set_target_properties(layer_check_${layer} PROPERTIES AUTOMOC OFF)
    target_link_libraries(layer_check_${layer} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,tessarin_${layer}>")
  endforeach()
endfunction()

# The words as the items of a JSON list of strings, into the variable `out`.
function(tessarin_json_list out)
  set(items "")
  foreach(word ${ARGN})
    if(items)
      string(APPEND items ", ")
    endif()
    string(APPEND items "\"${word}\"")
  endforeach()
  set(${out} "${items}" PARENT_SCOPE)
endfunction()

# The table as JSON for the include check: each layer's folders, direct dependencies and
# published headers, and the files outside src/ with the layers their program links
# (FILE=LAYER[+LAYER…]).
function(tessarin_write_layer_table file)
  cmake_parse_arguments(T "" "" "FILES" ${ARGN})
  set(json "{\n  \"layers\": {")
  set(first TRUE)
  foreach(layer ${TESSARIN_LAYERS})
    if(NOT first)
      string(APPEND json ",")
    endif()
    set(first FALSE)
    tessarin_json_list(dirs ${TESSARIN_LAYER_${layer}_DIRS})
    tessarin_json_list(deps ${TESSARIN_LAYER_${layer}_DEPS})
    tessarin_json_list(publishes ${TESSARIN_LAYER_${layer}_PUBLISHES})
    string(APPEND json "\n    \"${layer}\": {\"dirs\": [${dirs}], \"deps\": [${deps}], \"publishes\": [${publishes}]}")
  endforeach()
  string(APPEND json "\n  },\n  \"files\": {")
  set(first TRUE)
  foreach(entry ${T_FILES})
    string(REGEX REPLACE "=.*" "" name ${entry})
    string(REGEX REPLACE "^[^=]*=" "" layers ${entry})
    if(NOT first)
      string(APPEND json ",")
    endif()
    set(first FALSE)
    string(APPEND json "\n    \"${name}\": \"${layers}\"")
  endforeach()
  string(APPEND json "\n  }\n}\n")
  file(WRITE ${file} "${json}")
endfunction()
