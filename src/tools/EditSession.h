#pragma once
// What the tools act on: the document, the character under edit, the drawing colour, the
// write mode, the selection and MegaCopy's state. The window that owns the session is its
// host: what belongs to the window (selecting a character with all that follows from it,
// the frames over the pictures, the clipboard) the tools ask of it.
#include <cstdint>

#include "document/Document.h"
#include "tools/CellGrid.h"
#include "tools/Input.h"

namespace tessarin {

// The pictures a selection or a paste can lie in.
enum class Picture : std::uint8_t { None, FontMap, View };

// Which picture the cells copying works on lie in, and which cells. In normal mode it is
// the font map's selected cell; MegaCopy drags it over the font map or the view; a paste
// of a block from elsewhere leaves none.
struct Selection {
  Picture picture = Picture::FontMap;
  TRect copyRange{};  // in cells, inclusive
};

// "Rewrite" toggles a pixel the left button draws on, "Insert" sets it.
enum class DrawMode : std::uint8_t { Rewrite, Insert };

enum class TMegaCopyStatus { None, Selecting, Selected, Pasting };

struct MegaCopyState {
  TMegaCopyStatus megaCopyStatus = TMegaCopyStatus::None;
  TPoint copyTarget{};  // the top-left cell of the paste now running
};

class ToolHost {
 public:
  // The character becomes the one under edit, as a click on its cell of the font map
  // selects it (a pending edit of the one left behind becomes an undo step first).
  virtual void selectCharacter(int characterIndex) = 0;
  // A pixel of the character under edit changed: its square of the editing grid shows it.
  virtual void pixelDrawn(Cell pixel) = 0;
  // MegaCopy's selection frame in the picture: around the cell, one cell large, and the
  // other picture's hidden; then spanning so many cells from the selection's first one
  // (one at least shows); then, the drag ended by Esc, both out of sight.
  virtual void selectionStarted(Picture picture, Cell first) = 0;
  virtual void selectionSpans(Picture picture, int columns, int rows) = 0;
  virtual void selectionCleared() = 0;
  // The paste's target frame and preview at the cell of the picture (the other picture's
  // hidden), or hidden.
  virtual void showPasteTarget(Picture picture, Cell target) = 0;
  virtual void hidePasteTarget(Picture picture) = 0;
  // Pastes the clipboard's block at copyTarget; false when it stopped at a bad byte, which
  // leaves the paste armed.
  virtual bool pasteBlock(Picture into) = 0;

 protected:
  ~ToolHost() = default;
};

struct EditSession {
  EditSession(Document& document_, ToolHost& host_, const std::uint16_t& character_, const Byte& ac_)
      : document(document_), host(host_), selectedCharacterIndex(character_), ac(ac_) {}

  Document& document;
  ToolHost& host;
  const std::uint16_t& selectedCharacterIndex;  // the font map cell under edit, 0..511
  const Byte& ac;  // the register the left button draws with in a mode of colours
  DrawMode writeMode = DrawMode::Rewrite;
  Selection selection;
  MegaCopyState megaCopy;
};

}  // namespace tessarin
