#include "base/JsonFields.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "base/Utf8.h"

namespace tessarin {
namespace {

using json = nlohmann::json;

// Keeps the scalar members of the top-level object; everything deeper is only counted.
class TopLevelSax : public nlohmann::json_sax<json> {
 public:
  TopLevelSax(std::vector<JsonFields::Field>& fields, const std::vector<std::string_view>& wanted)
      : fields_(fields), wanted_(wanted) {}

  bool null() override { return scalar(JsonFields::Kind::Other); }
  bool boolean(bool) override { return scalar(JsonFields::Kind::Other); }
  bool number_integer(number_integer_t v) override {
    if (!atMember()) return true;
    JsonFields::Field& f = add(JsonFields::Kind::Integer);
    f.integer = v;
    f.integerFits = v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
    return true;
  }
  bool number_unsigned(number_unsigned_t v) override {
    if (!atMember()) return true;
    JsonFields::Field& f = add(JsonFields::Kind::Integer);
    f.integerFits = v <= static_cast<number_unsigned_t>(std::numeric_limits<std::int32_t>::max());
    f.integer = f.integerFits ? static_cast<std::int64_t>(v) : 0;
    return true;
  }
  bool number_float(number_float_t v, const string_t&) override {
    if (!atMember()) return true;
    JsonFields::Field& f = add(JsonFields::Kind::Float);
    f.integerFits = std::isfinite(v) && std::floor(v) == v && v >= std::numeric_limits<std::int32_t>::min() &&
                    v <= std::numeric_limits<std::int32_t>::max();
    f.integer = f.integerFits ? static_cast<std::int64_t>(v) : 0;
    return true;
  }
  bool string(string_t& v) override {
    if (!atMember()) return true;
    add(JsonFields::Kind::Text).text = std::move(v);
    return true;
  }
  bool binary(binary_t&) override { return scalar(JsonFields::Kind::Other); }
  bool start_object(std::size_t) override {
    if (atMember()) add(JsonFields::Kind::Other);
    if (depth_ == 0) topIsObject_ = true;
    ++depth_;
    return true;
  }
  bool key(string_t& k) override {
    if (depth_ != 1 || !topIsObject_) return true;
    skip_ = !wanted_.empty() && (std::find(wanted_.begin(), wanted_.end(), k) == wanted_.end() ||
                                 std::any_of(fields_.begin(), fields_.end(), [&](const auto& f) { return f.key == k; }));
    if (!skip_) key_ = std::move(k);
    return true;
  }
  bool end_object() override {
    --depth_;
    return true;
  }
  bool start_array(std::size_t) override {
    if (atMember()) add(JsonFields::Kind::Other);
    ++depth_;
    return true;
  }
  bool end_array() override {
    --depth_;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  bool atMember() const { return depth_ == 1 && topIsObject_ && !skip_; }
  bool scalar(JsonFields::Kind kind) {
    if (atMember()) add(kind);
    return true;
  }
  JsonFields::Field& add(JsonFields::Kind kind) {
    fields_.push_back({std::move(key_), kind, {}, 0, false});
    key_.clear();
    return fields_.back();
  }

  std::vector<JsonFields::Field>& fields_;
  const std::vector<std::string_view>& wanted_;
  std::string key_;
  bool skip_ = false;  // the value of a member not asked for, or not the first of its name
  int depth_ = 0;
  bool topIsObject_ = false;
};

bool ParseDecimal(std::string_view s, std::int32_t& out) {
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  if (i == s.size()) return false;
  std::int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
    if (v > 2147483648LL) return false;
  }
  if (negative) v = -v;
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
  out = static_cast<std::int32_t>(v);
  return true;
}

}  // namespace

bool JsonFields::parse(std::string_view text) {
  fields_.clear();
  TopLevelSax sax(fields_, wanted_);
  const bool ok = json::sax_parse(text.begin(), text.end(), &sax, json::input_format_t::json, true);
  if (!ok) fields_.clear();
  return ok;
}

const JsonFields::Field* JsonFields::find(std::string_view key) const {
  // The first of duplicated members counts.
  for (const Field& f : fields_)
    if (f.key == key) return &f;
  return nullptr;
}

bool JsonFields::has(std::string_view key) const { return find(key) != nullptr; }

bool JsonFields::getText(std::string_view key, std::string& out, std::string& error) const {
  const Field* f = find(key);
  if (!f) {
    error = "Value '" + std::string(key) + "' not found";
    return false;
  }
  if (f->kind != Kind::Text) {
    error = "Value '" + std::string(key) + "' is not a text";
    return false;
  }
  out = f->text;
  return true;
}

bool JsonFields::takeText(std::string_view key, std::string& out, std::string& error) {
  for (Field& f : fields_) {
    if (f.key != key) continue;
    if (f.kind != Kind::Text) {
      error = "Value '" + std::string(key) + "' is not a text";
      return false;
    }
    out.swap(f.text);
    f.text.clear();
    return true;
  }
  error = "Value '" + std::string(key) + "' not found";
  return false;
}

bool JsonFields::getInteger(std::string_view key, std::int32_t& out, std::string& error) const {
  const Field* f = find(key);
  if (!f) {
    error = "Value '" + std::string(key) + "' not found";
    return false;
  }
  if ((f->kind == Kind::Integer || f->kind == Kind::Float) && f->integerFits) {
    out = static_cast<std::int32_t>(f->integer);
    return true;
  }
  if (f->kind == Kind::Text && ParseDecimal(f->text, out)) return true;
  error = "Value '" + std::string(key) + "' is not an integer";
  return false;
}

bool IsValidUtf8(std::string_view s) {
  for (std::size_t i = 0, length = 0; i < s.size(); i += length)
    if ((length = Utf8SequenceAt(s, i)) == 0) return false;
  return true;
}

std::string Latin1ToUtf8IfNeeded(std::string_view text) {
  if (IsValidUtf8(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() * 2);
  for (char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out.push_back(ch);
    } else {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
  const std::string valid = Latin1ToUtf8IfNeeded(text);
  std::u16string out;
  std::size_t i = 0;
  while (i < valid.size()) {
    const unsigned char c = static_cast<unsigned char>(valid[i]);
    std::uint32_t cp;
    int extra;
    if (c < 0x80) { cp = c; extra = 0; }
    else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
    else { cp = c & 0x07; extra = 3; }
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(valid[i + static_cast<std::size_t>(k)]) & 0x3F);
    i += static_cast<std::size_t>(extra) + 1;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

}  // namespace tessarin
