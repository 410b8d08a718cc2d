#pragma once
// The colour registers as the main window shows them: swatches labelled with their
// register's name, the colour panel of the six registers, and a register in words.
#include <array>
#include <cstdint>
#include <string>

#include "base/Canvas.h"
#include "document/Document.h"

namespace tessarin {

// Register labels written on swatches, then the items of the recolour lists.
extern const std::array<const char*, 10> kRegisterLabels;

// Label number `label` at (x, y), black on a light swatch colour, white on a dark one.
void DrawColorLabel(Canvas& image, int x, int y, std::uint32_t swatchColor, int label);
// A 49 x 17 swatch of a register's colour, labelled with its name.
void DrawSwatch(const Document& document, Canvas& image, int reg);
// The colour panel: the six registers, two a row.
void DrawColorPanel(const Document& document, Canvas& panel);
// A register in words: "PF0, $28 - 40".
std::string RegisterText(const Document& document, int reg);

}  // namespace tessarin
