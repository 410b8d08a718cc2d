/*
 * Reads a map file from JSON text into a checked result, and writes a map with its document back
 * as such text. ReadMapFile checks the members step by step through Reader, whose error becomes
 * the result's message, and lets Map's own factories judge the whole at the end. The long digit
 * strings are views into the caller's bytes until they are decoded. ApplyMapFileDocument then
 * hands over everything but the map. Row fonts are 0 and 1 in the file but 1 and 2 in a Map, so
 * both directions convert them.
 */
#include "formats/MapFile.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/Hex.h"
#include "base/JsonFields.h"

namespace tessarin {
namespace {

// Fetches members and checks their form. Each method returns false on failure with the message
// left in `error`, so calls can be chained with || and the first failure ends the chain.
class Reader {
 public:
  explicit Reader(JsonFields& json) : json_(json) {}

  // A view of the text read, which outlives the reader.
  bool text(std::string_view key, std::string_view& out) {
    std::string problem;
    if (json_.getView(key, out, problem)) return true;
    return fail(problem);
  }

  bool text(std::string_view key, std::string& out) {
    std::string_view value;
    if (!text(key, value)) return false;
    out = value;
    return true;
  }

  // Decimal digits only, as the editor writes numbers, within [least, most].
  bool number(std::string_view key, int least, int most, int& out) {
    std::string_view value;
    if (!text(key, value)) return false;
    long long v = 0;
    // Nine digits at most keep stoll from overflowing. An empty text, a sign or a space is
    // refused, while leading zeros pass: "0040" is 40.
    const bool digits = !value.empty() && value.size() <= 9 &&
                        std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digits) v = std::stoll(std::string(value));
    if (!digits || v < least || v > most)
      return fail(std::string(key) + " is '" + std::string(value) + "', not " + std::to_string(least) + " to " +
                  std::to_string(most));
    out = static_cast<int>(v);
    return true;
  }

  // Exactly `count` bytes of two digits each; `what` names them in a message.
  bool bytes(std::string_view key, std::string_view text, std::size_t count, const std::string& what,
             std::span<Byte> out) {
    // The length is checked before anything is decoded; `out` must have room for `count` bytes.
    if (text.size() != 2 * count)
      return fail(std::string(key) + " holds " + std::to_string(text.size()) + " digits; " + what + " take " +
                  std::to_string(2 * count));
    // The result counts the pairs decoded before the first bad one, so with 3 good ones the
    // message quotes the digits at 6 and 7 and names byte 3.
    const std::size_t good = DecodeHexPairs(text, out.first(count));
    if (good < count)
      return fail(std::string(key) + ": " + BadHexMessage(text.substr(2 * good, 2)) + " (byte " +
                  std::to_string(good) + ")");
    return true;
  }

  // Replaces any earlier message, which refusedLater relies on. The false it returns lets a check
  // end in `return fail(...)`.
  bool fail(const std::string& problem) {
    error = "Map file broken: " + problem;
    return false;
  }

  std::string error;

 private:
  JsonFields& json_;
};

// Map's factories take vectors of their own, while a Map shows its parts only as spans.
std::vector<Byte> Copy(std::span<const Byte> bytes) { return {bytes.begin(), bytes.end()}; }

}  // namespace

MapFileRead ReadMapFile(std::span<const std::uint8_t> bytes) {
  MapFileRead read;
  // Checked before the parser sees the text, so an oversized file costs no parsing.
  if (bytes.size() > kMaxMapFileBytes) {
    read.error = "Map file broken: it is larger than any map file (" + std::to_string(kMaxMapFileBytes >> 20) + " MiB)";
    return read;
  }
  JsonFields json{"version", "width", "height", "tileWidth", "tileHeight", "chars", "lines", "tiles", "tileMap",
                  "coloredGfx", "colors", "fontname1", "fontname2", "data"};
  Reader r(json);
  const auto refused = [&]() {
    read.error = r.error;
    return read;
  };
  // The members' texts are read where they stand in `bytes`.
  if (!json.parseInPlace(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
    r.fail("it is no JSON text");
    return refused();
  }
  std::string_view version;
  if (!r.text("version", version)) return refused();
  if (version != kMapFileVersion) {
    r.fail("version '" + std::string(version) + "' is not " + std::string(kMapFileVersion) +
           ", the version this editor reads");
    return refused();
  }
  int width = 0, height = 0, tileWidth = 0, tileHeight = 0;
  if (!r.number("width", 1, kMaxMapSide, width) || !r.number("height", 1, kMaxMapSide, height) ||
      !r.number("tileWidth", 1, kMaxTileSide, tileWidth) || !r.number("tileHeight", 1, kMaxTileSide, tileHeight))
    return refused();
  const std::string size = std::to_string(width) + " x " + std::to_string(height);
  const std::size_t cellCount = static_cast<std::size_t>(width) * height;
  // Both sides are at least 1 by now, so the divisions by tileCells below cannot be by zero.
  const std::size_t tileCells = static_cast<std::size_t>(tileWidth) * tileHeight;

  std::string_view chars, lines, tiles, tileMap, coloredGfx, colors, data;
  if (!r.text("chars", chars) || !r.text("lines", lines) || !r.text("tiles", tiles)) return refused();
  // Absent or empty: stored as cells.
  if (json.has("tileMap") && !r.text("tileMap", tileMap)) return refused();
  if (!r.text("coloredGfx", coloredGfx) || !r.text("colors", colors) || !r.text("fontname1", read.fontname1) ||
      !r.text("fontname2", read.fontname2) || !r.text("data", data))
    return refused();

  // The cells of a map stored as tiles are placed from its tiles, and its digits only
  // compared with those written for them, which costs less than reading them; they are read
  // where that fails (digits in lower case, or something wrong), and before whatever is
  // wrong after them, so that every file is refused with the message it always had.
  std::vector<Byte> cells;
  const auto readChars = [&]() {
    cells.resize(cellCount);
    return r.bytes("chars", chars, cellCount, size + " cells", cells);
  };
  // Putting off the digits needs a tile map and the right length: 40 x 24 cells must have 1920
  // digits. A wrong length goes to readChars at once, which refuses it.
  bool charsUnread = !tileMap.empty() && chars.size() == 2 * cellCount;
  if (!charsUnread && !readChars()) return refused();
  // For failures in members after `chars`. If its digits turn out bad as well, readChars replaces
  // the later message with its own, since that fault stands earlier.
  const auto refusedLater = [&]() {
    if (charsUnread) readChars();
    return refused();
  };
  std::vector<Byte> rowFonts(static_cast<std::size_t>(height));
  if (!r.bytes("lines", lines, rowFonts.size(), std::to_string(height) + " rows", rowFonts)) return refusedLater();
  for (std::size_t y = 0; y < rowFonts.size(); ++y) {
    if (rowFonts[y] > 1) {
      r.fail("lines: row " + std::to_string(y) + " is '" + Hex2(rowFonts[y]) + "'; 00 is font 1 and 01 font 2");
      return refusedLater();
    }
    // From the file's 0 and 1 to the map's 1 and 2; the check above must see the file's value.
    ++rowFonts[y];
  }
  // Tiles of 2 x 2 take 8 digits each, so 24 digits are 3 tiles and 20 are refused. An empty text
  // passes as a set of no tiles.
  if (tiles.size() % (2 * tileCells) != 0) {
    r.fail("tiles holds " + std::to_string(tiles.size()) + " digits, not a whole number of " +
           std::to_string(tileWidth) + " x " + std::to_string(tileHeight) + " tiles of " +
           std::to_string(2 * tileCells) + " digits");
    return refusedLater();
  }
  const std::size_t tileCount = tiles.size() / (2 * tileCells);
  if (tileCount > static_cast<std::size_t>(kMaxTiles)) {
    r.fail("tiles holds " + std::to_string(tileCount) + " tiles; a set holds at most " + std::to_string(kMaxTiles));
    return refusedLater();
  }
  std::vector<Byte> tileSet(tileCount * tileCells);
  if (!r.bytes("tiles", tiles, tileSet.size(), std::to_string(tileCount) + " tiles", tileSet)) return refusedLater();
  std::vector<Byte> placed;
  if (!tileMap.empty()) {
    // Both sides must divide evenly, or cellCount / tileCells would not be the number of blocks:
    // 40 x 24 cells in 4 x 2 tiles are 10 x 12 = 120 blocks, which is 960 / 8.
    if (width % tileWidth != 0 || height % tileHeight != 0) {
      r.fail("tileMap is given, but " + size + " cells are no whole number of " + std::to_string(tileWidth) + " x " +
             std::to_string(tileHeight) + " tiles");
      return refusedLater();
    }
    const std::size_t blocks = cellCount / tileCells;
    placed.resize(blocks);
    if (!r.bytes("tileMap", tileMap, blocks,
                 std::to_string(width / tileWidth) + " x " + std::to_string(height / tileHeight) + " tiles", placed))
      return refusedLater();
  }
  if (coloredGfx != "0" && coloredGfx != "1") {
    r.fail("coloredGfx is '" + std::string(coloredGfx) + "'; 0 is Graphics 0 and 1 Graphics 12");
    return refusedLater();
  }
  // Decoded straight into the result, so a refused file can leave some of these fields filled;
  // callers must look at `ok` first.
  if (!r.bytes("colors", colors, read.cpal.size(), "the six registers", read.cpal) ||
      !r.bytes("data", data, read.ft.size(), "both fonts", read.ft))
    return refusedLater();

  std::string problem;
  std::optional<Map> map;
  if (charsUnread) {
    map = Map::FromTiles(width, height, tileWidth, tileHeight, std::move(rowFonts), std::move(tileSet),
                         std::move(placed), problem);
    // Reached with no map, or with one whose cells do not match the digits as written. Reading the
    // digits now puts a fault in them before the map's own. If they decode to the same cells, as
    // lower-case digits may, the map built from tiles is kept.
    if (!map || !IsUpperHexOf(chars, map->cells())) {
      charsUnread = false;
      if (!readChars()) return refused();
      // The tiles' own fault stands as it is; cells that differ are told by the block.
      if (map && !std::ranges::equal(cells, map->cells()))
        map = Map::FromParts(width, height, tileWidth, tileHeight, std::move(cells), Copy(map->rowFonts()),
                             Copy(map->tileSet()), Copy(map->tileMap()), problem);
    }
  } else {
    // Only a file without a tile map comes here, so `placed` is empty and the cells have been
    // decoded.
    map = Map::FromParts(width, height, tileWidth, tileHeight, std::move(cells), std::move(rowFonts),
                         std::move(tileSet), std::move(placed), problem);
  }
  if (!map) {
    r.fail(problem);
    return refused();
  }
  read.map = std::move(*map);
  read.mode = coloredGfx == "1" ? ColorMode::Graphics12 : ColorMode::Graphics0;
  // Set last, after the map is in place: every return above leaves it false.
  read.ok = true;
  return read;
}

// Does not look at `ok`; call it only with a result that was read in full.
void ApplyMapFileDocument(const MapFileRead& read, Document& document) {
  document.setFonts(read.ft);
  document.setFontName(0, read.fontname1);
  document.setFontName(1, read.fontname2);
  document.setRegisters(read.cpal);
  document.setMode(read.mode);
}

std::string WriteMapFile(const Map& map, const Document& document, const std::string& fontname1,
                         const std::string& fontname2) {
  // The digits are written as they are, the names through the JSON writer, which escapes
  // them; names taken from disk may not be UTF-8, and JSON text must be.
  const auto name = [](const std::string& text) {
    // dump puts the quotation marks around the name itself, so the result follows member()
    // directly and must not go through text(), which would add a second pair.
    return nlohmann::json(Latin1ToUtf8IfNeeded(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  };
  std::string out;
  // An estimate that spares regrowing: two digits a byte for the large members and 512 for the
  // rest. The string still grows if that is too little.
  out.reserve(2 * (map.cells().size() + map.tileMap().size() + map.tileSet().size() + document.ft().size()) + 512 +
              fontname1.size() + fontname2.size());
  // In the order of the magic that tells a map file: {"version":"1","width":"
  const auto member = [&out](std::string_view key) {
    // An empty `out` means the first member, which opens the object; later ones start with a
    // comma.
    out += out.empty() ? "{\"" : ",\"";
    out += key;
    out += "\":";
  };
  // Writes the value without escaping, so it suits only texts such as numbers that need none.
  const auto text = [&](std::string_view key, std::string_view value) {
    member(key);
    out += '"';
    out += value;
    out += '"';
  };
  const auto digits = [&](std::string_view key, std::span<const Byte> bytes) {
    member(key);
    out += '"';
    AppendHexPairs(out, bytes);
    out += '"';
  };
  std::vector<Byte> lines(map.rowFonts().begin(), map.rowFonts().end());
  // Back to the file's numbers: font 2 becomes 1, and anything else 0.
  for (Byte& font : lines) font = font == 2 ? 1 : 0;
  text("version", kMapFileVersion);
  text("width", std::to_string(map.width()));
  text("height", std::to_string(map.height()));
  text("tileWidth", std::to_string(map.tileWidth()));
  text("tileHeight", std::to_string(map.tileHeight()));
  // The cells are written even when the map is stored as tiles, because the reader requires them
  // and compares them with the tiles.
  digits("chars", map.cells());
  digits("lines", lines);
  digits("tiles", map.tileSet());
  // Empty for a map stored as cells, which the reader takes the same way as a missing member.
  digits("tileMap", map.tileMap());
  text("coloredGfx", document.mode() == ColorMode::Graphics12 ? "1" : "0");
  digits("colors", document.cpal());
  member("fontname1");
  out += name(fontname1);
  member("fontname2");
  out += name(fontname2);
  digits("data", document.ft());
  out += '}';
  return out;
}

}  // namespace tessarin
