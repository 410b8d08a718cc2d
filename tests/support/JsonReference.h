/*
 * Parses a text through nlohmann's SAX interface and keeps the direct members of a top-level
 * object as JsonFields fields. ReadWithReference runs the parser over a ReferenceSax: its key
 * handler decides whether the coming member is kept, and the value handler called next appends it.
 * Depth tracking keeps nested content out. SameField then compares single fields.
 */
#pragma once
// The JSON library's own verdict on a text, gathered as JsonFields gathers members, for
// holding the project's reader to it: the same texts valid, the same members of the same
// kinds and values.
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "base/JsonFields.h"

namespace tessarin::testing {

class ReferenceSax : public nlohmann::json_sax<nlohmann::json> {
 public:
  using Field = JsonFields::Field;
  using Kind = JsonFields::Kind;
  ReferenceSax(std::vector<Field>& fields, const std::vector<std::string_view>& wanted) : fields_(fields), wanted_(wanted) {}

  bool null() override { return scalar(Kind::Other); }
  bool boolean(bool) override { return scalar(Kind::Other); }
  bool number_integer(number_integer_t v) override {
    if (!atMember()) return true;
    Field& f = add(Kind::Integer);
    f.integer = v;
    f.integerFits = v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
    return true;
  }
  bool number_unsigned(number_unsigned_t v) override {
    if (!atMember()) return true;
    Field& f = add(Kind::Integer);
    // Above 2147483647 the value is dropped: 3000000000 gives integer 0 and integerFits false, and
    // SameField compares both.
    f.integerFits = v <= static_cast<number_unsigned_t>(std::numeric_limits<std::int32_t>::max());
    f.integer = f.integerFits ? static_cast<std::int64_t>(v) : 0;
    return true;
  }
  bool number_float(number_float_t v, const string_t&) override {
    if (!atMember()) return true;
    Field& f = add(Kind::Float);
    // Whole numbers in range fit however they are written: 1e3 gives 1000, 2.5 gives 0. The range
    // is tested before the cast below because converting an out-of-range double is undefined.
    f.integerFits = std::isfinite(v) && std::floor(v) == v && v >= std::numeric_limits<std::int32_t>::min() &&
                    v <= std::numeric_limits<std::int32_t>::max();
    f.integer = f.integerFits ? static_cast<std::int64_t>(v) : 0;
    return true;
  }
  bool string(string_t& v) override {
    if (!atMember()) return true;
    add(Kind::Text).text = std::move(v);
    return true;
  }
  bool binary(binary_t&) override { return scalar(Kind::Other); }
  bool start_object(std::size_t) override {
    // Added before the depth rises, while the object still counts as a member: {"a":{"b":1}} gives
    // one field, a, and b is passed over at depth 2.
    if (atMember()) add(Kind::Other);
    if (depth_ == 0) topIsObject_ = true;
    ++depth_;
    return true;
  }
  bool key(string_t& k) override {
    if (depth_ != 1 || !topIsObject_) return true;
    // An empty wanted list keeps every member, repeats included. Otherwise the first of a repeated
    // key wins: wanting a, {"a":1,"b":2,"a":3} gives only a = 1.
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
    if (atMember()) add(Kind::Other);
    ++depth_;
    return true;
  }
  bool end_array() override {
    --depth_;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  // Elements of a top-level array are at depth 1 too, so depth alone does not make a member.
  bool atMember() const { return depth_ == 1 && topIsObject_ && !skip_; }
  bool scalar(Kind kind) {
    if (atMember()) add(kind);
    return true;
  }
  Field& add(Kind kind) {
    fields_.push_back({std::move(key_), kind, {}, 0, false, {}});
    // A moved-from string has no specified content.
    key_.clear();
    return fields_.back();
  }

  // Both vectors belong to the caller and must outlive the parse.
  std::vector<Field>& fields_;
  const std::vector<std::string_view>& wanted_;
  std::string key_;
  bool skip_ = false;
  int depth_ = 0;
  bool topIsObject_ = false;
};

struct ReferenceRead {
  bool ok = false;
  std::vector<JsonFields::Field> fields;
};

inline ReferenceRead ReadWithReference(std::string_view text, const std::vector<std::string_view>& wanted = {}) {
  ReferenceRead read;
  ReferenceSax sax(read.fields, wanted);
  // The last argument makes the parse strict, so text after the value fails it.
  read.ok = nlohmann::json::sax_parse(text.begin(), text.end(), &sax, nlohmann::json::input_format_t::json, true);
  // Members read before an error have already been added.
  if (!read.ok) read.fields.clear();
  return read;
}

inline bool SameField(const JsonFields::Field& a, const JsonFields::Field& b) {
  return a.key == b.key && a.kind == b.kind && a.value() == b.value() && a.integer == b.integer &&
         a.integerFits == b.integerFits;
}

}  // namespace tessarin::testing
