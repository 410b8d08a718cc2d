#pragma once
// Data built into the program from the project's data/ folder.
#include <cstddef>
#include <cstdint>
#include <span>

namespace tessarin::embedded {
// The palettes of the NTSC and the PAL machines; the NTSC one is the default.
extern const std::uint8_t default_act[];
extern const std::size_t default_act_size;
extern const std::uint8_t pal_act[];
extern const std::size_t pal_act_size;
extern const std::uint8_t atari_os_fnt[];
extern const std::size_t atari_os_fnt_size;
extern const std::uint8_t default_atrview[];
extern const std::size_t default_atrview_size;
// Built from src/atari: the programs' addresses and code (see formats/ViewProgram.h and
// formats/MapProgram.h).
extern const std::uint8_t view_program_bin[];
extern const std::size_t view_program_bin_size;
extern const std::uint8_t map_program_bin[];
extern const std::size_t map_program_bin_size;

inline std::span<const std::uint8_t> DefaultPalette() { return {default_act, default_act_size}; }
inline std::span<const std::uint8_t> PalPalette() { return {pal_act, pal_act_size}; }
inline std::span<const std::uint8_t> StandardFont() { return {atari_os_fnt, atari_os_fnt_size}; }
inline std::span<const std::uint8_t> DefaultView() { return {default_atrview, default_atrview_size}; }
inline std::span<const std::uint8_t> ViewProgram() { return {view_program_bin, view_program_bin_size}; }
inline std::span<const std::uint8_t> MapProgram() { return {map_program_bin, map_program_bin_size}; }
}  // namespace tessarin::embedded
