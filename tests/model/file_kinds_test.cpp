// The table of file kinds on its own: which kind a name or a file's content is, the file
// dialogs' filters it gives, its readers and writers; and the Atari DOS font files it
// knows by their content.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <variant>

#include "DocumentEdits.h"
#include "DosFiles.h"
#include "TempDir.h"
#include "base/FileIO.h"
#include "formats/FileKinds.h"

namespace tessarin {
namespace {

using Bytes = std::vector<Byte>;
using testing::DosFile;
using testing::ReadBytes;
using testing::SharedData;

// Checks how files are sorted into kinds, and that what the kinds write can be read again. A name
// gives a first answer by its extension, and for fonts the content may then change that answer to
// the DOS form. The table of kinds also supplies the dialog patterns and the read and write
// functions, so several tests walk through the table itself instead of naming each kind. For DOS
// files the form found while reading has to be handed back to WriteFontFile, or the font is
// written as raw bytes. Test fonts come from a fixed pattern, so every run sees the same data.
Bytes Counting(std::size_t size) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<Byte>(i * 7 + 3);
  return bytes;
}

const Bytes kRun = testing::kRunAddressSegment;
// This variant repeats the $FF $FF marker and then gives its first and last address, low byte
// first: $02E0 to $02E1, two bytes, which follow at the end.
const Bytes kRunWithHeader = {0xFF, 0xFF, 0xE0, 0x02, 0xE1, 0x02, 0x00, 0xA0};

TEST(FileKinds, ANameIsTheKindItsExtensionMarksAndAnyOtherAFont) {
  struct Case {
    const char* name;
    FileKind any, exact;  // in any case; Load 1's exact lower case
  };
  // Only the part after the last dot of the file name counts: x.fn2.bak is a plain font, and so is
  // dir.fn2/font, whose dot belongs to the folder. A name that is nothing but .fn2 still counts as
  // that extension. In the exact mode a capital letter anywhere in the extension makes the file a
  // font.
  const Case cases[] = {
      {"a.fnt", FileKind::Font, FileKind::Font},         {"dir/a.fn2", FileKind::DualFont, FileKind::DualFont},
      {"A.FN2", FileKind::DualFont, FileKind::Font},     {"v.AtrView", FileKind::View, FileKind::Font},
      {"v.atrview", FileKind::View, FileKind::View},     {"old.VF2", FileKind::Vf2View, FileKind::Font},
      {"old.vfn", FileKind::VfnView, FileKind::VfnView}, {"screen.dat", FileKind::RawView, FileKind::RawView},
      {"c.ACT", FileKind::Palette, FileKind::Font},      {"c.pal", FileKind::Palette, FileKind::Palette},
      {"p.png", FileKind::Picture, FileKind::Picture},   {"p.BMP", FileKind::Picture, FileKind::Font},
      {"font.chr", FileKind::Font, FileKind::Font},      {"noextension", FileKind::Font, FileKind::Font},
      {"level.atrmap", FileKind::Map, FileKind::Map},    {"L.AtrMap", FileKind::Map, FileKind::Font},
      {"dir.fn2/font", FileKind::Font, FileKind::Font},  {"x.fn2.bak", FileKind::Font, FileKind::Font},
      {".fn2", FileKind::DualFont, FileKind::DualFont},  {"", FileKind::Font, FileKind::Font},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FileKindOf(c.name), c.any);
    EXPECT_EQ(FileKindOf(c.name, ExtensionCase::ExactLowerCase), c.exact);
  }
  // Every kind is in the table once, under a name of its own; only the DOS font is known by
  // its content alone.
  std::set<std::string> names;
  for (const FileKindEntry& entry : FileKinds()) {
    // Comparing addresses, not contents, shows that the lookup leads back to this very entry; a
    // second entry for the same kind would fail here.
    EXPECT_EQ(&FileKindEntryOf(entry.kind), &entry);
    // The insert reports false for a name that is already in the set, which is how a repeated name
    // is caught.
    EXPECT_TRUE(names.insert(FileKindName(entry.kind)).second) << entry.name;
    EXPECT_EQ(entry.extensions.empty(), entry.kind == FileKind::DosFont) << entry.name;
  }
  EXPECT_EQ(FileKindName(FileKind::DosFont), "Atari DOS font");
}

TEST(FileKinds, EachDialogOffersThePatternsOfItsKinds) {
  struct Case {
    FileDialog dialog;
    std::string filter;
    std::vector<FileKind> kinds;  // each extension of theirs is offered
  };
  // The texts are compared to the letter, uneven spacing included. Font 2 is offered .fnt files
  // only, while font 1 also takes .fn2 files.
  const Case cases[] = {
      {FileDialog::LoadFont1, "Atari font 1 or Dual font (*.fnt,*.fn2)|*.fnt;*.fn2|All files (*)|*",
       {FileKind::Font, FileKind::DualFont}},
      {FileDialog::LoadFont2, "Atari font 2 (*.fnt)|*.fnt", {FileKind::Font}},
      {FileDialog::SaveFont1, "Atari font 1(*.fnt)|*.fnt", {FileKind::Font}},
      {FileDialog::SaveFont2, "Atari font 2(*.fnt)|*.fnt", {FileKind::Font}},
      {FileDialog::LoadView, "Atari Tessarin View (*.atrview,*.vf2,*.vfn)|*.atrview;*.vf2;*.vfn|Raw data (*.dat)|*.dat",
       {FileKind::View, FileKind::Vf2View, FileKind::VfnView, FileKind::RawView}},
      {FileDialog::SaveView, "Atari Tessarin View (*.atrview)|*.atrview|Raw data (*.dat)|*.dat",
       {FileKind::View, FileKind::RawView}},
      {FileDialog::Palette, "Palette (*.act, *.pal)|*.act;*.pal|Any file (*)|*", {FileKind::Palette}},
      {FileDialog::Picture, "Pictures (*.png,*.bmp)|*.png;*.bmp;*.PNG;*.BMP", {FileKind::Picture}},
      {FileDialog::Map, "Atari Tessarin Map (*.atrmap)|*.atrmap", {FileKind::Map}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    const std::string filter = FileDialogFilter(c.dialog);
    EXPECT_EQ(filter, c.filter);
    // The patterns: every second part of the filter, split at ';'.
    std::set<std::string> patterns;
    std::size_t start = 0;
    // Descriptions and patterns take turns between the bars, so odd parts hold patterns. After the
    // last part start becomes the size plus one, which ends the loop.
    for (int part = 0; start <= filter.size(); ++part) {
      std::size_t end = filter.find('|', start);
      if (end == std::string::npos) end = filter.size();
      for (std::size_t p = start; part % 2 == 1 && p < end;) {
        // The next semicolon may lie in a later part or not exist at all; the smaller of the two
        // positions keeps the search inside this part.
        const std::size_t q = std::min(filter.find(';', p), end);
        // Lower case folds *.PNG and *.png into one entry, as the table is compared by extension
        // without regard to case.
        patterns.insert(LowerCase(filter.substr(p, q - p)));
        p = q + 1;
      }
      start = end + 1;
    }
    std::set<std::string> offered;
    for (const FileKind kind : c.kinds)
      for (const std::string_view ext : FileKindEntryOf(kind).extensions) offered.insert("*" + std::string(ext));
    // The pattern for any file belongs to no kind, so it is taken out before the comparison.
    patterns.erase("*");
    // Equal sets work both ways: a dialog may neither leave out an extension of its kinds nor
    // offer a foreign one.
    EXPECT_EQ(patterns, offered);
  }
}

// Runs each writer in the table and feeds its bytes to the reader of the same entry. A new kind
// with a writer is picked up without a change to the loop, but it needs a matching branch and a
// higher count at the end.
TEST(FileKinds, WhatAKindWritesItsReaderReadsBack) {
  Document d;
  for (std::size_t i = 0; i < d.ft().size(); ++i) SetFontByte(d, i, static_cast<Byte>(i * 5));
  for (int y = 0; y < kViewLines; ++y)
    for (int x = 0; x < kViewColumns; ++x) SetViewCellAt(d, static_cast<std::size_t>(ViewCellIndex(x, y)), static_cast<Byte>(3 * x + y));
  // The raw view is read back below with rawColumns set to the same 40; the two must agree for the
  // cells to land where they were.
  d.setViewColumns(40);
  Map map = *Map::Blank(6, 4, 3, 2);
  map.setCell(4, 3, 0x9C);
  map.setRowFont(2, 2);
  // Storing can fail, and the map comparison below would then no longer cover the tile form.
  ASSERT_TRUE(map.storeAsTiles());
  const TMyPalette palette{};
  int written = 0;
  for (const FileKindEntry& entry : FileKinds()) {
    // Some kinds can only be read, and they have no write function to call.
    if (!entry.write) continue;
    SCOPED_TRACE(entry.name);
    ++written;
    WriteSettings settings;
    // Font 1 is the second font here, counted from 0. It matches FontSlot::Font2 in the read below
    // and the comparison that starts at kFontBytes.
    settings.font = 1;
    settings.fontname1 = "one.fnt";
    // The settings hold only a pointer, so the map must outlive the write call.
    settings.map = &map;
    const Bytes file = entry.write(d, settings);
    // readBytes is the most a load takes of a file of this kind, so a longer file would come back
    // cut off.
    ASSERT_LE(file.size(), entry.readBytes);
    // The result is a variant, and the type it holds decides which checks below apply.
    const FileContent content = entry.read(file, {.palette = palette, .fontSlot = FontSlot::Font2, .rawColumns = 40});
    Document back;
    if (const auto* font = std::get_if<FontFileRead>(&content)) {
      ASSERT_TRUE(font->complete());
      ApplyFontFile(*font, back);
      // Only the second half is compared, because a single font file carries nothing for font 1
      // and back starts as a new document.
      EXPECT_TRUE(std::equal(d.ft().begin() + kFontBytes, d.ft().end(), back.ft().begin() + kFontBytes));
    } else if (const auto* view = std::get_if<ViewFileRead>(&content)) {
      ASSERT_EQ(view->outcome, ViewFileRead::Outcome::Read);
      EXPECT_EQ(view->fontname1, "one.fnt");
      EXPECT_EQ(view->ft, d.ft());
      EXPECT_EQ(view->cells, d.vw());
    } else if (const auto* mapRead = std::get_if<MapFileRead>(&content)) {
      ASSERT_TRUE(mapRead->ok) << mapRead->error;
      EXPECT_EQ(mapRead->map, map);
      EXPECT_EQ(mapRead->fontname1, "one.fnt");
      EXPECT_EQ(mapRead->ft, d.ft());
    } else {
      // std::get throws if the content is none of the four types handled here, so a kind without a
      // branch cannot slip through unchecked.
      const auto& raw = std::get<RawViewRead>(content);
      ApplyRawView(raw, back);
      EXPECT_EQ(back.vw(), d.vw());
    }
  }
  // Guards against a writer dropping out of the table, which the skip at the top of the loop would
  // otherwise hide.
  EXPECT_EQ(written, 5);  // font, DOS font, view, raw view and map
}

TEST(DosFontFiles, AreKnownByTheirWholeContent) {
  const Bytes font = Counting(1024), both = Counting(2048);
  struct Case {
    const char* what;
    Bytes file;
    std::size_t segment;  // 0: no DOS font file
  };
  Bytes wrongRun = kRun;
  // The first byte is the low half of the segment's start address, so the segment now begins at
  // $02E2.
  wrongRun[0] = 0xE2;  // INITAD is no run address
  Bytes noMarker = DosFile(font);
  noMarker[1] = 0xFE;
  Bytes backwards = DosFile(font);
  // The six header bytes are the marker, the first address and the last address, low byte first;
  // byte 5 is thus the high half of the last address.
  backwards[5] = 0x9F;  // the segment ends before it begins
  Bytes oneMore = font;
  oneMore.push_back(0);
  Bytes cut = DosFile(font);
  // The header now promises one byte more than the file holds.
  cut.pop_back();
  Bytes runAndMore = kRun;
  runAndMore.push_back(0);
  // To count as a DOS font, the first segment must hold exactly 1024 or 2048 bytes, and nothing
  // may follow it but one run address segment, with or without a marker of its own. Everything
  // else stays a raw font, even when it begins like a DOS file.
  const Case cases[] = {
      {"one font", DosFile(font), 1024},
      {"both fonts", DosFile(both), 2048},
      {"a run address", DosFile(font, kRun), 1024},
      {"a run address segment with its own header", DosFile(both, kRunWithHeader), 2048},
      {"a segment of 1025 bytes", DosFile(oneMore), 0},
      {"a byte after the segment", DosFile(font, {0x9B}), 0},
      {"a byte after the run address", DosFile(font, runAndMore), 0},
      {"another segment after it", DosFile(font, wrongRun), 0},
      {"cut short", cut, 0},
      {"no $FF $FF", noMarker, 0},
      {"backwards", backwards, 0},
      {"a raw font", font, 0},
      {"nothing", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<DosFontForm> form = DosFontFormOf(c.file);
    EXPECT_EQ(form ? form->segmentBytes : 0, c.segment);
    EXPECT_EQ(FontKindOfContent(FileKind::Font, c.file), c.segment ? FileKind::DosFont : FileKind::Font);
    EXPECT_EQ(FontKindOfContent(FileKind::View, c.file), FileKind::View) << "only fonts are told by content";
    // The longest file accepted here has 6 + 2048 + 8 = 2062 bytes. If a load stopped short of
    // that, the file would look cut and lose its DOS form.
    EXPECT_LE(c.file.size(), kFontFileReadBytes) << "a load reads all of it";
  }
}

TEST(DosFontFiles, AreReadAsTheirSegmentAndOneFontIsWrittenBackInItsForm) {
  const Bytes font = Counting(1024), both = Counting(2048);
  struct Case {
    Bytes file;
    FontSlot asked, placed;
  };
  // The length of the segment outranks the slot asked for: 2048 bytes always fill both fonts here,
  // and 1024 bytes asked for as a pair go to font 1.
  const Case cases[] = {
      {DosFile(font, kRun), FontSlot::Font1, FontSlot::Font1},
      {DosFile(font), FontSlot::Font2, FontSlot::Font2},
      {DosFile(font), FontSlot::Both, FontSlot::Font1},  // one font, whatever the name says
      {DosFile(both), FontSlot::Font1, FontSlot::Both},
      {DosFile(both, kRunWithHeader), FontSlot::Font2, FontSlot::Both},
  };
  for (const Case& c : cases) {
    const FontFileRead read = ReadFontFile(c.file, c.asked);
    EXPECT_EQ(read.slot, c.placed);
    // The form is dereferenced further down, so the test must stop if there is none.
    ASSERT_TRUE(read.dos);
    EXPECT_TRUE(read.complete());
    const Bytes& segment = c.placed == FontSlot::Both ? both : font;
    EXPECT_TRUE(std::equal(segment.begin(), segment.end(), read.bytes.begin()));
    Document d;
    ApplyFontFile(read, d);
    // For a pair this picks font 1, the first half of the segment.
    const int written = c.placed == FontSlot::Font2 ? 1 : 0;
    // One font goes back as it came, header and run address and all; a font of a pair goes
    // to a single font file of its own.
    const Bytes back = WriteFontFile(d, written, &*read.dos);
    if (c.placed == FontSlot::Both)
      EXPECT_EQ(back, Bytes(both.begin(), both.begin() + 1024));
    else
      EXPECT_EQ(back, c.file);
  }
  // Without a form, raw bytes as ever.
  Document d;
  // The form found by the read is not passed on, so header and run address are gone and only the
  // 1024 font bytes are written.
  ApplyFontFile(ReadFontFile(DosFile(font, kRun), FontSlot::Font1), d);
  EXPECT_EQ(WriteFontFile(d, 0), font);
}

TEST(DosFontFiles, TheReferenceFileHoldsTheFontOfTheFileWithoutItsHeader) {
  const Bytes file = ReadBytes(SharedData("fonts/eba_BIG1.FNT"));
  // Six header bytes and 1024 font bytes, with no run address after them.
  ASSERT_EQ(file.size(), 1030u);
  const FontFileRead read = ReadFontFile(file, FontSlot::Font1);
  ASSERT_TRUE(read.dos);
  EXPECT_EQ(read.slot, FontSlot::Font1);
  // Dropping the header by hand gives a plain raw font. The reader must find no DOS form in it,
  // yet the same font bytes.
  const FontFileRead headless = ReadFontFile(Bytes(file.begin() + 6, file.end()), FontSlot::Font1);
  EXPECT_FALSE(headless.dos);
  EXPECT_EQ(read.count, 1024u);
  EXPECT_EQ(read.bytes, headless.bytes);
  Document d;
  ApplyFontFile(read, d);
  // The whole file must come back, so the header with its original addresses has to survive
  // reading and writing.
  EXPECT_EQ(WriteFontFile(d, 0, &*read.dos), file);
}

}  // namespace
}  // namespace tessarin
