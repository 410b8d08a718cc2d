#pragma once
// One step of the undo history: the values a user action replaced, for only what it
// changed. A step is a string of records, each a run of one of the document's arrays (the
// glyphs, the view's cells, the line fonts, the registers) from a start index, or one of its
// values (the mode, the columns, a text). Undoing puts the values back and keeps the ones it
// replaced in their place, so the same step redoes what it undid.
//
// A run stores only the entries it covers, so a stroke over a few cells of a large grid
// costs those cells, whatever the grid's size. What a step changed on the map is kept in
// the map's own journal of first values (MapChangeList), beside the records.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace tessarin {

class MapChangeList;

enum class StepField : std::uint8_t {
  Glyphs,      // by glyph number, eight bytes each
  Cells,       // by ViewCellIndex
  LineFonts,   // by line
  Registers,   // by register, LUM first
  Mode,        // the ColorMode's value
  Columns,     // 32 or 40
  ColumnFlag,  // a text: the view file's column flag
  FontName1,   // a text
  FontName2,   // a text
};

// Bytes per entry of the field's runs.
constexpr std::uint32_t EntryBytes(StepField field) { return field == StepField::Glyphs ? 8 : 1; }
// The fonts' part of a step: glyphs, and the names they were loaded under.
constexpr bool IsFontField(StepField field) {
  return field == StepField::Glyphs || field == StepField::FontName1 || field == StepField::FontName2;
}

class UndoStep {
 public:
  struct Record {
    StepField field;
    std::uint32_t start;  // the first entry; 0 for a value
    std::uint32_t count;  // entries; a text's length
    std::span<const std::uint8_t> values;  // count * EntryBytes(field) bytes
  };

  UndoStep();
  // Records as AppendRecord laid them out, in a block of their own size.
  explicit UndoStep(std::span<const std::uint8_t> records);
  UndoStep(UndoStep&&) noexcept;
  UndoStep& operator=(UndoStep&&) noexcept;
  ~UndoStep();
  static void AppendRecord(std::vector<std::uint8_t>& out, StepField field, std::uint32_t start,
                           std::span<const std::uint8_t> values);

  template <typename Visit>
  void forEach(Visit&& visit) const {
    for (std::size_t at = 0; at < data_.size();) {
      const Record record = RecordAt(at);
      visit(record);
      at += kHeader + record.values.size();
    }
  }

  bool empty() const { return data_.empty() && !map_; }
  bool has(StepField field) const;
  // A font step: one that changed glyphs.
  bool changesGlyphs() const { return has(StepField::Glyphs); }
  // Whether it holds anything beyond the fonts' part.
  bool changesMoreThanFonts() const;
  // The step with its fonts' part alone.
  UndoStep fontPart() const;
  // What it replaced on the map; null when it changed nothing there.
  MapChangeList* mapPart() const { return map_.get(); }
  void setMapPart(std::unique_ptr<MapChangeList> part);
  std::unique_ptr<MapChangeList> takeMapPart() { return std::move(map_); }
  // The memory it holds.
  std::size_t bytes() const;
  // The same values for the same places.
  friend bool operator==(const UndoStep& a, const UndoStep& b);

 private:
  static constexpr std::size_t kHeader = 9;  // field, start, count
  Record RecordAt(std::size_t at) const;
  std::vector<std::uint8_t> data_;
  std::unique_ptr<MapChangeList> map_;
};

}  // namespace tessarin
