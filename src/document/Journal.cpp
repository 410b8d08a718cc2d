// The undo journal: what changed since the last step, found from the change record and
// compared with the values the last step left, and the steps put back.
#include <algorithm>
#include <memory>
#include <utility>

#include "document/BitWalk.h"
#include "document/Document.h"

namespace tessarin {

namespace {
using Records = std::vector<Byte>;

std::span<const Byte> Bytes(const std::string& text) {
  return {reinterpret_cast<const Byte*>(text.data()), text.size()};
}

// The runs of entries the record names whose values differ from the base, each appended
// as a record of the base's values; the base then holds the new ones.
template <std::size_t N>
void CollectRuns(Records& out, StepField field, const std::bitset<N>& named, const Byte* now, Byte* base) {
  const std::size_t width = EntryBytes(field);
  std::size_t start = 0, count = 0;
  // Closes the open run. The old values go out first, because the copy after it overwrites them in
  // the base.
  const auto flush = [&] {
    if (count == 0) return;
    const std::size_t at = start * width, size = count * width;
    UndoStep::AppendRecord(out, field, static_cast<std::uint32_t>(start), {base + at, size});
    std::copy_n(now + at, size, base + at);
    count = 0;
  };
  // Entries come in rising order, so a run grows while the next one adjoins it: with 3, 4 and 7
  // changed, 3 and 4 make one record and 7 another.
  ForEachSet(named, [&](int index) {
    const std::size_t i = static_cast<std::size_t>(index);
    // Setters name an entry even when its value stays the same; such an entry is left out, and the
    // run does not continue across it.
    if (std::equal(now + i * width, now + (i + 1) * width, base + i * width)) return;
    if (count > 0 && start + count == i) {
      ++count;
      return;
    }
    flush();
    start = i;
    count = 1;
  });
  // The last run has no later entry to close it.
  flush();
}

void CollectText(Records& out, StepField field, const std::string& now, std::string& base, bool recorded) {
  // Even when not recorded, the base takes the new text, so a rename made alone does not turn up
  // in a later step.
  if (now == base) return;
  if (recorded) UndoStep::AppendRecord(out, field, 0, Bytes(base));
  base = now;
}

void AppendValue(Records& out, StepField field, Byte value) {
  UndoStep::AppendRecord(out, field, 0, std::span<const Byte>(&value, 1));
}
}  // namespace

bool Document::glyphChanged(int glyphNumber) const {
  const std::size_t o = 8 * static_cast<std::size_t>(glyphNumber & (kGlyphs - 1));
  return !std::equal(ft_.begin() + static_cast<std::ptrdiff_t>(o), ft_.begin() + static_cast<std::ptrdiff_t>(o + 8),
                     base_.ft.begin() + static_cast<std::ptrdiff_t>(o));
}

bool Document::journalChanged() const {
  // Both records count, since changes_ may hold edits that no repaint has taken yet. A name alone
  // proves nothing, so the values are compared too; font names are left out, as they make no step
  // alone.
  DocumentChanges named = touched_;
  named |= changes_;
  bool changed = false;
  const auto differs = [&changed](const auto& bits, const Byte* now, const Byte* base, std::size_t width) {
    ForEachSet(bits, [&](int index) {
      const std::size_t at = static_cast<std::size_t>(index) * width;
      changed = changed || !std::equal(now + at, now + at + width, base + at);
    });
  };
  differs(named.glyphs, ft_.data(), base_.ft.data(), 8);
  differs(named.cells, vw_.data(), base_.vw.data(), 1);
  differs(named.lineFonts, chsline_.data(), base_.chsline.data(), 1);
  return changed || (named.colors && cpal_ != base_.cpal) || (named.mode && mode_ != base_.mode) ||
         (named.columns && (viewColumns_ != base_.viewColumns || fortyBytes_ != base_.fortyBytes)) ||
         !mapJournal_.empty();
}

UndoStep Document::takeStep(int keepGlyph) {
  // LUM as it shows: the repaint would otherwise make its taking BAK's hue a step of its own.
  normalizeLum();
  // changes_ is read but left in place, as the repaint still needs it. When takeChanges later
  // merges it into touched_, the entries recorded here equal the base and make no second step.
  DocumentChanges named = touched_;
  named |= changes_;
  touched_ = {};
  if (keepGlyph >= 0 && keepGlyph < kGlyphs) {
    const std::size_t g = static_cast<std::size_t>(keepGlyph);
    named.glyphs.reset(g);
    // touched_ was just emptied, so the kept glyph is named again, or a later step could miss it.
    if (glyphChanged(keepGlyph)) touched_.glyphs.set(g);
  }
  // Most actions end with nothing named but the glyph under edit.
  if (named.empty() && mapJournal_.empty()) return {};
  Records& out = records_;
  out.clear();
  // The glyphs go first: whether out is still empty after them decides if the font names belong in
  // the step.
  CollectRuns(out, StepField::Glyphs, named.glyphs, ft_.data(), base_.ft.data());
  // A load's step puts back the names it replaced, so that a save after Undo writes where
  // the caption says.
  const bool glyphs = !out.empty();
  CollectText(out, StepField::FontName1, fname1_, base_.fname1, glyphs);
  CollectText(out, StepField::FontName2, fname2_, base_.fname2, glyphs);
  CollectRuns(out, StepField::Cells, named.cells, vw_.data(), base_.vw.data());
  CollectRuns(out, StepField::LineFonts, named.lineFonts, chsline_.data(), base_.chsline.data());
  // The colors flag names no single register, so all six are compared. A new palette raises it
  // too, but then no register differs and nothing is recorded.
  if (named.colors) CollectRuns(out, StepField::Registers, std::bitset<6>().set(), cpal_.data(), base_.cpal.data());
  if (named.mode && mode_ != base_.mode) {
    AppendValue(out, StepField::Mode, static_cast<Byte>(base_.mode));
    base_.mode = mode_;
  }
  if (named.columns) {
    if (viewColumns_ != base_.viewColumns) AppendValue(out, StepField::Columns, static_cast<Byte>(base_.viewColumns));
    base_.viewColumns = viewColumns_;
    CollectText(out, StepField::ColumnFlag, fortyBytes_, base_.fortyBytes, true);
  }
  UndoStep step(out);
  if (!mapJournal_.empty()) {
    mapJournal_.finish();
    // The list is moved out and an empty one put in the same member, since editMap gives the map
    // that member's address.
    step.setMapPart(std::make_unique<MapChangeList>(std::exchange(mapJournal_, MapChangeList())));
  }
  return step;
}

// Compares and records just this glyph; other pending changes stay named for the next takeStep.
// When the glyph equals the base, the step is empty.
UndoStep Document::takeGlyphStep(int glyphNumber) {
  const int g = glyphNumber & (kGlyphs - 1);
  records_.clear();
  std::bitset<kGlyphs> one;
  one.set(static_cast<std::size_t>(g));
  CollectRuns(records_, StepField::Glyphs, one, ft_.data(), base_.ft.data());
  touched_.glyphs.reset(static_cast<std::size_t>(g));
  return UndoStep(records_);
}

// A record is replaced by one of the same field holding the values the document had, so swapping
// the same step again turns undo into redo. The base takes the new values as well, so the marks
// the setters leave for the repaint do not become a step.
void Document::swapStep(UndoStep& step) {
  Records& out = records_;
  out.clear();
  // A run's values go in through the operation for one entry, and into the base; the run
  // then holds the values they replaced.
  const auto swapRun = [&](const UndoStep::Record& r, const Byte* now, Byte* base, std::size_t entries,
                           const auto& set) {
    // A run that does not fit is skipped whole. Subtracting, instead of adding start and count,
    // keeps the test clear of a sum that wraps.
    if (r.start > entries || r.count > entries - r.start) return;
    const std::size_t width = EntryBytes(r.field);
    UndoStep::AppendRecord(out, r.field, r.start, {now + r.start * width, r.count * width});
    for (std::uint32_t i = 0; i < r.count; ++i) set(r.start + i, r.values.data() + i * width);
    std::copy(r.values.begin(), r.values.end(), base + r.start * width);
  };
  const auto text = [](const UndoStep::Record& r) { return std::string(r.values.begin(), r.values.end()); };
  step.forEach([&](const UndoStep::Record& r) {
    switch (r.field) {
      case StepField::Glyphs:
        swapRun(r, ft_.data(), base_.ft.data(), kGlyphs, [this](std::uint32_t g, const Byte* rows) {
          CharRows glyphRows{};
          std::copy_n(rows, 8, glyphRows.begin());
          setGlyph(static_cast<int>(g), glyphRows);
        });
        break;
      case StepField::Cells:
        swapRun(r, vw_.data(), base_.vw.data(), kViewCells, [this](std::uint32_t i, const Byte* v) {
          // Reverses 26 * x + y: index 57 is x 2, y 5.
          setCell(static_cast<int>(i) / kViewLines, static_cast<int>(i) % kViewLines, *v);
        });
        break;
      case StepField::LineFonts:
        swapRun(r, chsline_.data(), base_.chsline.data(), kViewLines,
                [this](std::uint32_t y, const Byte* v) { setLineFont(static_cast<int>(y), *v); });
        break;
      case StepField::Registers:
        swapRun(r, cpal_.data(), base_.cpal.data(), cpal_.size(),
                [this](std::uint32_t k, const Byte* v) { setRegister(static_cast<int>(k), *v); });
        break;
      case StepField::Mode:
        AppendValue(out, r.field, static_cast<Byte>(mode_));
        setMode(static_cast<ColorMode>(r.values[0]));
        base_.mode = mode_;
        break;
      case StepField::Columns:
        AppendValue(out, r.field, static_cast<Byte>(viewColumns_));
        setViewColumns(r.values[0]);
        // Read back from the member, since setViewColumns turns any count but 40 into 32.
        base_.viewColumns = viewColumns_;
        break;
      case StepField::ColumnFlag:
        UndoStep::AppendRecord(out, r.field, 0, Bytes(fortyBytes_));
        setFortyBytes(text(r));
        base_.fortyBytes = fortyBytes_;
        break;
      case StepField::FontName1:
      case StepField::FontName2: {
        const int font = r.field == StepField::FontName1 ? 0 : 1;
        UndoStep::AppendRecord(out, r.field, 0, Bytes(font == 0 ? fname1_ : fname2_));
        setFontName(font, text(r));
        (font == 0 ? base_.fname1 : base_.fname2) = font == 0 ? fname1_ : fname2_;
        break;
      }
    }
  });
  // The map's part swaps its values with the map's, and so holds the ones it replaced.
  std::unique_ptr<MapChangeList> map = step.takeMapPart();
  if (map) map->swapWith(map_);
  // Only now can the step be overwritten: its old records have been read and the map's part is out
  // of it.
  step = UndoStep(out);
  step.setMapPart(std::move(map));
}

void Document::clearJournal() {
  normalizeLum();
  // The order is that of StepBase's members; the three texts at the end share a type, so a mix-up
  // there would still compile.
  base_ = {ft_, cpal_, mode_, vw_, chsline_, viewColumns_, fortyBytes_, fname1_, fname2_};
  touched_ = {};
  mapJournal_ = MapChangeList();
}

}  // namespace tessarin
