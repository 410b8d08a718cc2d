#pragma once
// Reads the members of a top-level JSON object the way the editor's files and clipboard
// blocks need them: as text or as an integer, with the reader's error text for the user.
// Every valid JSON text is read and every other one refused; nested values are skipped
// while parsing, so a hostile text costs no memory beyond its own length, and a text of
// megabytes costs little more than reading it.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tessarin {

class JsonFields {
 public:
  // Keeps every top-level member; of duplicated ones the first counts.
  JsonFields() = default;
  // Keeps only the named members, the first of each, so a text of a million small members
  // costs no more than the few a reader uses.
  JsonFields(std::initializer_list<std::string_view> wanted) : wanted_(wanted) {}

  // False when the text is not valid JSON; then no member is known. A valid text that is
  // not an object has no members.
  bool parse(std::string_view text);
  // The same, with the texts that hold no escape left in `text` rather than copied, so that
  // `text` must outlive every read of the members.
  bool parseInPlace(std::string_view text);

  bool has(std::string_view key) const;
  // A JSON string. Error texts: "Value 'key' not found", "Value 'key' is not a text".
  bool getText(std::string_view key, std::string& out, std::string& error) const;
  // The same, moving the text out instead of copying it where it was copied at all.
  bool takeText(std::string_view key, std::string& out, std::string& error);
  // The same as a view, which lasts while this reader is unchanged (and, after
  // parseInPlace, while the text read does): megabytes of digits are read where they stand.
  bool getView(std::string_view key, std::string_view& out, std::string& error) const;
  // A JSON integer, or a string of decimal digits (as the editor writes numbers), within
  // the range of a 32-bit integer.
  bool getInteger(std::string_view key, std::int32_t& out, std::string& error) const;

  enum class Kind { Text, Integer, Float, Other };
  struct Field {
    std::string key;
    Kind kind = Kind::Other;
    std::string text;
    std::int64_t integer = 0;
    bool integerFits = false;
    // After parseInPlace, a text without escapes as it stands in the text read (`text` is
    // then empty).
    std::string_view inPlace{};
    std::string_view value() const { return inPlace.data() != nullptr ? inPlace : std::string_view(text); }
  };

  // The members kept by the last parse, in the order of the text.
  const std::vector<Field>& fields() const { return fields_; }

 private:
  bool read(std::string_view text, bool inPlace);
  const Field* find(std::string_view key) const;
  const Field* findText(std::string_view key, std::string& error) const;
  std::vector<std::string_view> wanted_;
  std::vector<Field> fields_;
};

// Text that is not valid UTF-8 read as Latin-1 (as older files written on other systems
// are); valid UTF-8 is returned unchanged.
std::string Latin1ToUtf8IfNeeded(std::string_view text);
bool IsValidUtf8(std::string_view text);
std::u16string Utf8ToUtf16(std::string_view text);

}  // namespace tessarin
