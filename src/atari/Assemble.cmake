# The 6502 code in src/atari, assembled with cc65's ca65 and linked with its ld65 when the
# editor is built (scripts/install-deps installs cc65). The linked view program is embedded
# in the model library like the files of data/; the tests link their harness against the
# same object, at the same address.
find_program(CA65 ca65 REQUIRED)
find_program(LD65 ld65 REQUIRED)
# Where the view program's code lies in the Atari's memory, above what it shows.
set(TESSARIN_VIEW_CODE 0x5000)
set(ATARI_BUILD ${CMAKE_BINARY_DIR}/atari)
set(VIEW_PROGRAM_OBJECT ${ATARI_BUILD}/ViewProgram.o)
set(VIEW_PROGRAM_BIN ${CMAKE_BINARY_DIR}/generated/view-program.bin)
add_custom_command(
  OUTPUT ${VIEW_PROGRAM_OBJECT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ATARI_BUILD}
  COMMAND ${CA65} -o ${VIEW_PROGRAM_OBJECT} ${CMAKE_SOURCE_DIR}/src/atari/ViewProgram.s
  DEPENDS ${CMAKE_SOURCE_DIR}/src/atari/ViewProgram.s
  COMMENT "Assembling the view program"
  VERBATIM)
add_custom_command(
  OUTPUT ${VIEW_PROGRAM_BIN}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${LD65} -D __VIEW_CODE__=${TESSARIN_VIEW_CODE} -C ${CMAKE_SOURCE_DIR}/src/atari/ViewProgram.cfg
          -o ${VIEW_PROGRAM_BIN} ${VIEW_PROGRAM_OBJECT}
  DEPENDS ${VIEW_PROGRAM_OBJECT} ${CMAKE_SOURCE_DIR}/src/atari/ViewProgram.cfg
  COMMENT "Linking the view program"
  VERBATIM)
