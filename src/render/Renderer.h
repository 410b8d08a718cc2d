#pragma once
// The one renderer: every picture of glyphs (the font map, a cell of it, the enlarged
// character, the view, blocks given as text, the export's picture) is drawn here, from a
// const document into a canvas. A glyph's bytes are turned into colour registers in one
// place, RegisterOfPixel (beside the font codecs), and everything else paints what that says.
#include <array>
#include <cstdint>
#include <string_view>

#include "base/Canvas.h"
#include "document/Document.h"

namespace tessarin {

// The font map: 32 columns by 16 rows of 16 x 16 cells (font 1, its inverse forms, font 2,
// its inverse forms, four rows each); the view: 40 x 26 cells of the same size.
constexpr int kMapColumns = 32;
constexpr int kMapRows = 16;
constexpr int kCellPixels = 16;
constexpr int kMapWidth = kMapColumns * kCellPixels;
constexpr int kMapHeight = kMapRows * kCellPixels;
constexpr int kViewWidth = kViewColumns * kCellPixels;
constexpr int kViewHeight = kViewLines * kCellPixels;
// The enlarged character: 8 x 8 squares of 20 pixels; a pixel is as many squares wide as
// GeometryOf(mode).pixelWidth (Graphics 12: 4 x 8 pixels of 40 x 20).
constexpr int kGridSquare = 20;
constexpr int kGridSize = 8 * kGridSquare;

using RegisterPixels = std::array<Pixel, 6>;
RegisterPixels RegisterPixelsOf(const Document& document);

// Paints a glyph with each of its 8 x 8 pixel columns and rows `width` x `height` screen
// pixels, its top-left corner at (x, y); positions and sizes may be anything, the picture
// is clipped to the canvas.
void PaintGlyph(Canvas& canvas, std::int64_t x, std::int64_t y, const CharRows& rows, bool inverse,
                ColorMode mode, std::int64_t width, std::int64_t height, const RegisterPixels& registers);

// ---- the font map ----
void RenderFontMap(const Document& document, Canvas& map);
// The normal and the inverse cell of one glyph.
void RenderMapGlyph(const Document& document, int glyph, Canvas& map);

// ---- the enlarged character ----
// A character index's glyph in normal colours (an inverse index too); in Graphics 0 the
// top-left pixel of every square is marked white.
void RenderCharacter(const Document& document, std::uint16_t characterIndex, Canvas& grid);
// One square as a pixel edit leaves it: its colour, and in Graphics 0 its mark in LUM.
// column counts the mode's pixels (wide pixels in Graphics 12).
void RenderGridPixel(const Document& document, std::uint16_t characterIndex, int column, int row,
                     Canvas& grid);
// An empty Graphics 0 grid in BAK with its white marks.
void RenderEmptyGrid(const Document& document, Canvas& grid);

// ---- the view, composed of cells of the font map, which must be current ----
void RenderView(const Document& document, const Canvas& map, Canvas& view);
void RenderViewCell(const Document& document, const Canvas& map, int x, int y, Canvas& view);
// Every view cell that shows the glyph, in its normal or inverse form, on a line of its font.
void RenderViewGlyph(const Document& document, const Canvas& map, int glyph, Canvas& view);
// Every view cell that holds the code or its inverse form, on any line, each from its line's
// font.
void RenderViewCode(const Document& document, const Canvas& map, int code, Canvas& view);
// The whole view of a document, with a font map of its own: 640 x 416 pixels.
Canvas RenderViewPicture(const Document& document);
// The font map of a document: 512 x 256 pixels.
Canvas RenderFontMapPicture(const Document& document);

// ---- the line-font strip: the digit of each line's font ----
void RenderLineFonts(const Document& document, Canvas& strip, Pixel text, Pixel ground);

// ---- characters given as hexadecimal text (16 digits of rows, 2 of the screen code) ----
// False, drawing nothing more, when a text is too short or not hexadecimal.
bool RenderCharText(Canvas& target, std::string_view data, std::string_view chr, int x, int y, ColorMode mode,
                    int pixelsize, const RegisterPixels& registers);
// A block of dataWidth x dataHeight such characters, row by row; sizes of 0 or less draw
// nothing.
bool RenderBlockText(Canvas& target, std::string_view data, std::string_view chars, int x, int y,
                     int dataWidth, int dataHeight, ColorMode mode, int pixelsize, const RegisterPixels& registers);

}  // namespace tessarin
