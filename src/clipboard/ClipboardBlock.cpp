/*
 * Converts a block of characters to the clipboard's JSON text and back, checking only that the
 * four fields can be read; whether the size fits the data is left to the code that pastes.
 */
#include "clipboard/ClipboardBlock.h"

#include <nlohmann/json.hpp>

#include "core/JsonFields.h"

namespace tessarin {

std::string ClipboardBlockText(std::int64_t width, std::int64_t height, std::string_view chars,
                               std::string_view data) {
  // The ordered object keeps the fields in the order they are set here, and both sizes are written
  // as strings.
  nlohmann::ordered_json object;
  object["width"] = std::to_string(width);
  object["height"] = std::to_string(height);
  object["chars"] = std::string(chars);
  object["data"] = std::string(data);
  return object.dump();
}

bool ParseClipboardBlock(std::string_view text, ClipboardBlock& block) {
  JsonFields json{"width", "height", "chars", "data"};
  if (!json.parse(text)) return false;
  std::string error;
  // Stops at the first field that fails, so after false the block may be partly filled.
  return json.getInteger("width", block.width, error) && json.getInteger("height", block.height, error) &&
         json.takeText("chars", block.chars, error) && json.takeText("data", block.data, error);
}

}  // namespace tessarin
