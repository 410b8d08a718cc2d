#include "formats/ViewFile.h"

#include <nlohmann/json.hpp>

#include "base/Hex.h"
#include "base/JsonFields.h"

namespace tessarin {

std::string ViewFileText(const ViewFileState& s) {
  std::string chars, lines, colors, data;
  chars.reserve(2 * 40 * 26);
  for (int y = 0; y < 26; ++y)
    for (int x = 0; x < 40; ++x) AppendHex(chars, (*s.vw)[static_cast<std::size_t>(26 * x + y)]);
  for (Byte line : *s.chsline) AppendHex(lines, static_cast<Byte>(line - 1));
  for (Byte c : *s.cpal) AppendHex(colors, c);
  data.reserve(2 * s.ft->size());
  for (Byte b : *s.ft) AppendHex(data, b);

  nlohmann::ordered_json object;
  object["version"] = std::to_string(kViewFileVersion);
  object["coloredGfx"] = s.coloredGfx ? "1" : "0";
  object["chars"] = chars;
  object["lines"] = lines;
  object["colors"] = colors;
  // Names taken from disk may not be UTF-8; JSON text must be.
  object["fontname1"] = Latin1ToUtf8IfNeeded(s.fontname1);
  object["fontname2"] = Latin1ToUtf8IfNeeded(s.fontname2);
  object["data"] = data;
  object["fortyBytes"] = s.fortyColumns ? "1" : "0";
  return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool ReadViewPair(std::string_view text, std::size_t pos, Byte& out, std::string& error) {
  if (pos >= text.size()) {
    error = BadHexMessage("");
    return false;
  }
  const std::string_view pair = text.substr(pos, 2);
  int value = 0;
  for (char c : pair) {
    const int d = HexDigitValue(c);
    if (d < 0) {
      error = BadHexMessage(pair);
      return false;
    }
    value = value * 16 + d;
  }
  out = static_cast<Byte>(value);
  return true;
}

}  // namespace tessarin
