// Map files read by the format alone, written back and read again; then the map's changes,
// chosen by the input, each with a journal that must give the map back before it and after
// it, and the map always a map (what it is made of makes it again, and its tiles place its
// cells).
#include <cstdio>
#include <cstdlib>

#include "document/Map.h"
#include "formats/MapFile.h"

using namespace tessarin;

namespace {

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

void CheckHoldsTogether(const Map& map) {
  std::string problem;
  const std::optional<Map> again =
      Map::FromParts(map.width(), map.height(), map.tileWidth(), map.tileHeight(),
                     {map.cells().begin(), map.cells().end()}, {map.rowFonts().begin(), map.rowFonts().end()},
                     {map.tileSet().begin(), map.tileSet().end()}, {map.tileMap().begin(), map.tileMap().end()}, problem);
  Check(again && *again == map, "a map's parts make it again");
  if (!map.storedAsTiles()) return;
  const std::optional<Map> placed =
      Map::FromTiles(map.width(), map.height(), map.tileWidth(), map.tileHeight(),
                     {map.rowFonts().begin(), map.rowFonts().end()}, {map.tileSet().begin(), map.tileSet().end()},
                     {map.tileMap().begin(), map.tileMap().end()}, problem);
  Check(placed && *placed == map, "a map stored as tiles is the cells its tiles place");
}

// The script's bytes, then zeros.
class Script {
 public:
  explicit Script(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  int next(int limit) {
    const int v = at_ < bytes_.size() ? bytes_[at_] : 0;
    ++at_;
    return limit <= 0 ? 0 : v % limit;
  }
  bool more() const { return at_ < bytes_.size(); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

void Change(Map& map, Script& s) {
  const auto code = [&] { return static_cast<Byte>(s.next(256)); };
  const auto x = [&] { return s.next(map.width() + 4) - 2; };
  const auto y = [&] { return s.next(map.height() + 4) - 2; };
  switch (s.next(14)) {
    case 0: map.setCell(x(), y(), code()); break;
    case 1: map.fill({x(), y(), s.next(12), s.next(12)}, code()); break;
    case 2: map.setRowFont(y(), 1 + s.next(2)); break;
    case 3: map.placeBlock(x(), y(), map.block({x(), y(), s.next(9), s.next(9)}, s.next(2) == 1)); break;
    case 4: map.placeTile(x(), y(), s.next(map.tileCount() + 1)); break;
    case 5: map.fillTile({x(), y(), s.next(12), s.next(12)}, s.next(map.tileCount() + 1)); break;
    case 6: map.makeTile({x(), y(), map.tileWidth(), map.tileHeight()}); break;
    case 7: {
      std::vector<Byte> cells(static_cast<std::size_t>(map.tileCells()));
      for (Byte& b : cells) b = code();
      map.replaceTile(s.next(map.tileCount() + 1), cells);
      break;
    }
    case 8: map.deleteTile(s.next(map.tileCount() + 1), s.next(map.tileCount() + 1)); break;
    case 9: map.moveTile(s.next(map.tileCount()), s.next(map.tileCount())); break;
    case 10: map.storeAsTiles(); break;
    case 11: map.storeAsCells(); break;
    case 12: map.resize(1 + s.next(40), 1 + s.next(30)); break;
    case 13: map.newMap(1 + s.next(40), 1 + s.next(30), 1 + s.next(8), 1 + s.next(8)); break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte: how many of the next bytes are the script of changes; the rest a file.
  const std::size_t scriptBytes = size > 0 ? std::min<std::size_t>(data[0], size - 1) : 0;
  Script script(std::span(data + (size > 0 ? 1 : 0), scriptBytes));
  const std::span<const std::uint8_t> file(data + std::min(size, 1 + scriptBytes), size - std::min(size, 1 + scriptBytes));

  MapFileRead read = ReadMapFile(file);
  Check(read.ok == read.error.empty(), "a refusal says why");
  Map map;
  if (read.ok) {
    CheckHoldsTogether(read.map);
    Document d;
    ApplyMapFileDocument(read, d);
    const std::string text = WriteMapFile(read.map, d, read.fontname1, read.fontname2);
    const MapFileRead again = ReadMapFile(Bytes(text));
    Check(again.ok, "a written map file reads");
    Check(again.map == read.map && again.ft == read.ft && again.cpal == read.cpal && again.mode == read.mode,
          "the map and its document come back");
    // Changes of a map of a million cells are many times the work of a small one: the
    // script runs on the small ones.
    if (read.map.cells().size() <= 64 * 64) map = read.map;
  }
  while (script.more()) {
    const Map before = map;
    MapChangeList journal;
    map.setJournal(&journal);
    Change(map, script);
    map.setJournal(nullptr);
    CheckHoldsTogether(map);
    const Map after = map;
    journal.swapWith(map);
    Check(map == before, "the journal undoes the change");
    journal.swapWith(map);
    Check(map == after, "the journal redoes the change");
  }
  return 0;
}
