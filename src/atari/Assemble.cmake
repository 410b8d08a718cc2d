# The 6502 code in src/atari, assembled with cc65's ca65 and linked with its ld65 when the
# editor is built (scripts/install-deps installs cc65). Each linked program is embedded in
# the model library like the files of data/; the tests link their harnesses against the
# same objects, at the same addresses.
find_program(CA65 ca65 REQUIRED)
find_program(LD65 ld65 REQUIRED)
set(ATARI_BUILD ${CMAKE_BINARY_DIR}/atari)

# tessarin_atari_program(NAME SOURCE ADDRESS_SYMBOL ADDRESS): assembles src/atari/SOURCE.s
# into ${ATARI_BUILD}/SOURCE.o (NAME_OBJECT) and links it by SOURCE.cfg at ADDRESS into
# generated/NAME.bin (NAME_BIN).
function(tessarin_atari_program name source symbol address)
  set(object ${ATARI_BUILD}/${source}.o)
  set(bin ${CMAKE_BINARY_DIR}/generated/${name}.bin)
  add_custom_command(
    OUTPUT ${object}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ATARI_BUILD}
    COMMAND ${CA65} -o ${object} ${CMAKE_SOURCE_DIR}/src/atari/${source}.s
    DEPENDS ${CMAKE_SOURCE_DIR}/src/atari/${source}.s ${CMAKE_SOURCE_DIR}/src/atari/Shadows.inc
    COMMENT "Assembling ${source}"
    VERBATIM)
  add_custom_command(
    OUTPUT ${bin}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
    COMMAND ${LD65} -D ${symbol}=${address} -C ${CMAKE_SOURCE_DIR}/src/atari/${source}.cfg -o ${bin} ${object}
    DEPENDS ${object} ${CMAKE_SOURCE_DIR}/src/atari/${source}.cfg
    COMMENT "Linking ${source}"
    VERBATIM)
  string(TOUPPER ${name} upper)
  string(MAKE_C_IDENTIFIER ${upper} upper)
  set(${upper}_OBJECT ${object} PARENT_SCOPE)
  set(${upper}_BIN ${bin} PARENT_SCOPE)
endfunction()

# Where each program's code lies in the Atari's memory: the view's above what it shows, the
# map's right after the fonts, with what it shows after it.
set(TESSARIN_VIEW_CODE 0x5000)
set(TESSARIN_MAP_CODE 0x4800)
tessarin_atari_program(view-program ViewProgram __VIEW_CODE__ ${TESSARIN_VIEW_CODE})
tessarin_atari_program(map-program MapProgram __MAP_CODE__ ${TESSARIN_MAP_CODE})
