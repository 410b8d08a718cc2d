#pragma once
// The map window's tools, at cells of the map (column, row): the pen places the character
// under edit or the tile selected, the rectangle selects a block of cells, the fill fills a
// rectangle with what the pen would place, and "make tile" turns a block of the tile's size
// into a tile. They share the main window's edit session (the document, the character
// under edit, and the pick that selects a character) and the map window's own state: what
// the pen places and the block selected.
#include <span>
#include <string>

#include "document/Map.h"
#include "tools/Tool.h"

namespace tessarin {

// What the pen and the fill place: the character under edit (its code; each row's font
// decides the glyph, as in the view) or a tile of the set, snapped to the tile grid.
struct MapBrush {
  bool tile = false;
  int number = 0;  // the tile, while `tile`
  bool operator==(const MapBrush&) const = default;
};

// What the map tools ask of the map window.
class MapToolHost {
 public:
  // A change the map refused, with the reason for the user; nothing changed.
  virtual void refused(const std::string& problem) = 0;
  // A block became a tile of the set, new or the one it already equals.
  virtual void tileMade(int tile, bool added) = 0;

 protected:
  ~MapToolHost() = default;
};

struct MapToolState {
  explicit MapToolState(MapToolHost& host_) : host(host_) {}
  MapToolHost& host;
  MapBrush brush;
  MapRect selection;  // the block the rectangle (or the fill, or make tile) left; empty: none
};

// The cells from one corner to the other, both included, cut to the map.
MapRect CellsBetween(const Map& map, Cell from, Cell to);
bool OnMap(const Map& map, Cell cell);

// A screen code placed in the map, as the view places it: the font is the row's.
constexpr Byte CodeOfCharacter(int characterIndex) { return static_cast<Byte>(characterIndex % 256); }
// The character a map cell shows: its code in its row's font.
int CharacterOnMap(const Map& map, Cell cell);

// The left button places the brush in a cell (a tile in the block of the tile grid that
// holds the cell), and a drag in each further cell (block) the pointer enters; a press
// with Ctrl places once and starts no drag. The right button picks what is under the
// pointer into the brush: the tile where the brush is a tile and the map stored as tiles,
// else the cell's character, which becomes the one under edit. A change the map refuses
// (the tile set full) is told once a stroke.
class MapPenTool final : public Tool {
 public:
  explicit MapPenTool(MapToolState& state) : state_(state) {}
  void press(EditSession& session, Cell cell, TMouseButton button, TShiftState modifiers) override;
  void move(EditSession& session, Cell cell, TShiftState modifiers) override;
  void release(EditSession& session, Cell cell, TMouseButton button, TShiftState modifiers) override;
  bool stroking() const { return stroking_; }

 private:
  void place(EditSession& session, Cell cell);
  MapToolState& state_;
  bool stroking_ = false;
  bool told_ = false;
  // The map would not be stored as tiles at the stroke's first tile: the rest of the stroke
  // places the tile's cells without asking again (each asking is a pass over the map).
  bool cellsOnly_ = false;
  Cell last_;
};

// A left press starts a block at its cell, the moves size it, the release leaves it
// selected; the right button selects nothing.
class MapRectangleTool final : public Tool {
 public:
  explicit MapRectangleTool(MapToolState& state) : state_(state) {}
  void press(EditSession& session, Cell cell, TMouseButton button, TShiftState modifiers) override;
  void move(EditSession& session, Cell cell, TShiftState modifiers) override;
  void release(EditSession& session, Cell cell, TMouseButton button, TShiftState modifiers) override;

 private:
  MapToolState& state_;
  bool dragging_ = false;
  Cell anchor_;
};

// A rectangle dragged as the rectangle tool drags it, filled when it is let go with what
// the pen places: the character's code in every cell, or the tile in every block the
// rectangle touches. On a map stored as tiles a fill fills whole tiles.
class MapFillTool final : public Tool {
 public:
  explicit MapFillTool(MapToolState& state) : state_(state), drag_(state) {}
  void press(EditSession& session, Cell cell, TMouseButton button, TShiftState modifiers) override;
  void move(EditSession& session, Cell cell, TShiftState modifiers) override;
  void release(EditSession& session, Cell cell, TMouseButton button, TShiftState modifiers) override;

 private:
  MapToolState& state_;
  MapRectangleTool drag_;
  bool dragging_ = false;
};

// A left press makes a tile of the block of the tile's size at its cell (on a map stored as
// tiles, the block of the tile grid that holds it): the tile it already equals, or a new one
// at the end of the set, which the brush then places. A full set refuses a new one.
class MakeTileTool final : public Tool {
 public:
  explicit MakeTileTool(MapToolState& state) : state_(state) {}
  void press(EditSession& session, Cell cell, TMouseButton button, TShiftState modifiers) override;

 private:
  MapToolState& state_;
};

// The tools as the window offers them: a name, the key that chooses it and its tooltip.
enum class MapToolKind { Pen, Rectangle, Fill, MakeTile };
struct MapToolEntry {
  MapToolKind kind;
  const char* name;
  const char* key;
  const char* hint;
};
std::span<const MapToolEntry> MapToolEntries();

}  // namespace tessarin
