#include "base/JsonFields.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <charconv>
#include <bit>
#include <cstring>

#include "base/Simd.h"
#include "base/Utf8.h"

namespace tessarin {
namespace {

// A validating reader of one JSON text (RFC 8259) that keeps the scalar members of the
// top-level object it is asked for and only walks through everything else. It reads a
// long string many bytes at a time, so that a map file of megabytes of digits costs
// little more than its reading; the tests hold it to the JSON library's verdict on every
// text.
class Scanner {
 public:
  Scanner(std::string_view text, std::vector<JsonFields::Field>& fields, const std::vector<std::string_view>& wanted,
          bool inPlace)
      : p_(text.data()), n_(text.size()), fields_(fields), wanted_(wanted), inPlace_(inPlace) {}

  bool run() {
    // A byte order mark may stand first; a part of one may not.
    if (n_ > 0 && byte(0) == 0xEF) {
      if (n_ < 3 || byte(1) != 0xBB || byte(2) != 0xBF) return false;
      at_ = 3;
    }
    skipSpace();
    if (at_ < n_ && p_[at_] == '{') {
      if (!topObject()) return false;
    } else if (!value(nullptr)) {
      return false;
    }
    skipSpace();
    // As the JSON library takes it, a NUL where the next token would begin ends the text
    // (texts used to end so), and what follows it is not read.
    return at_ == n_ || p_[at_] == '\0';
  }

 private:
  unsigned char byte(std::size_t i) const { return static_cast<unsigned char>(p_[i]); }
  bool peek(char c) const { return at_ < n_ && p_[at_] == c; }
  bool take(char c) {
    if (!peek(c)) return false;
    ++at_;
    return true;
  }
  void skipSpace() {
    while (at_ < n_ && (p_[at_] == ' ' || p_[at_] == '\t' || p_[at_] == '\n' || p_[at_] == '\r')) ++at_;
  }

  bool wantedMember(const std::string& key) const {
    if (wanted_.empty()) return true;
    return std::find(wanted_.begin(), wanted_.end(), key) != wanted_.end() &&
           std::none_of(fields_.begin(), fields_.end(), [&](const JsonFields::Field& f) { return f.key == key; });
  }

  bool topObject() {
    ++at_;
    skipSpace();
    if (take('}')) return true;
    std::string key;
    for (;;) {
      key.clear();
      if (!peek('"') || !string(&key)) return false;
      skipSpace();
      if (!take(':')) return false;
      skipSpace();
      JsonFields::Field* field = nullptr;
      if (wantedMember(key)) {
        fields_.push_back({std::move(key), JsonFields::Kind::Other, {}, 0, false, {}});
        field = &fields_.back();
      }
      if (!value(field)) return false;
      skipSpace();
      if (take('}')) return true;
      if (!take(',')) return false;
      skipSpace();
    }
  }

  // One value of any kind; a scalar is kept in `field` when there is one. Objects and
  // arrays are walked with a stack of their own, so no nesting is too deep.
  bool value(JsonFields::Field* field) {
    std::vector<char> open;  // '{' or '['
    for (;;) {
      skipSpace();
      if (at_ >= n_) return false;
      const char c = p_[at_];
      if (c == '{' || c == '[') {
        ++at_;
        skipSpace();
        if (!take(c == '{' ? '}' : ']')) {
          open.push_back(c);
          if (c == '{' && !memberKey()) return false;
          continue;
        }
      } else if (!scalar(open.empty() ? field : nullptr)) {
        return false;
      }
      // After a value: the next one of its container, or the container's end.
      for (;;) {
        if (open.empty()) return true;
        skipSpace();
        if (take(',')) {
          skipSpace();
          if (open.back() == '{' && !memberKey()) return false;
          break;
        }
        if (!take(open.back() == '{' ? '}' : ']')) return false;
        open.pop_back();
      }
    }
  }

  // A member's name and its colon, inside a nested object.
  bool memberKey() {
    if (!peek('"') || !string(nullptr)) return false;
    skipSpace();
    return take(':');
  }

  bool scalar(JsonFields::Field* field) {
    const char c = p_[at_];
    if (c == '"') {
      if (!field) return string(nullptr);
      field->kind = JsonFields::Kind::Text;
      return string(&field->text, inPlace_ ? &field->inPlace : nullptr);
    }
    if (c == '-' || (c >= '0' && c <= '9')) return number(field);
    for (const std::string_view word : {std::string_view("true"), std::string_view("false"), std::string_view("null")}) {
      if (n_ - at_ >= word.size() && std::string_view(p_ + at_, word.size()) == word) {
        at_ += word.size();
        return true;
      }
    }
    return false;
  }

  // 1 for a byte SpecialAt stops at, without a branch.
  static unsigned SpecialByte(unsigned char b) {
    return static_cast<unsigned>(b == '"') | static_cast<unsigned>(b == '\\') | static_cast<unsigned>(b < 0x20) |
           static_cast<unsigned>(b >= 0x80);
  }

  // The first byte from `from` on that a string cannot hold as it stands (its closing
  // quote, a backslash, a control character, the first byte of a multi-byte character), or
  // `end`: sixteen bytes at a time where the processor can, so that megabytes of digits cost
  // little more than their reading.
  static const char* SpecialAt(const char* from, const char* end) {
#if TESSARIN_SSE2
    // With bit 1 flipped the quote is 0x20, every control character stays below it, and as
    // signed bytes so are those of 0x80 and above: one comparison for all of them.
    const auto special = [](const char* at) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
      return _mm_or_si128(_mm_cmplt_epi8(_mm_xor_si128(v, _mm_set1_epi8(0x02)), _mm_set1_epi8(0x21)),
                          _mm_cmpeq_epi8(v, _mm_set1_epi8('\\')));
    };
    // Bytes from '#' to '[' are none of them, and the digits the editor writes are among
    // them: less '#', they are at most 0x38 and every other byte is above, so that a block
    // needs no more than a subtraction and a maximum. A block with another byte in it is
    // looked at again for each of them.
    const auto beyondPlain = [](const char* at) {
      return _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), _mm_set1_epi8('#'));
    };
    while (end - from >= 64) {
      const __m128i most = _mm_max_epu8(_mm_max_epu8(beyondPlain(from), beyondPlain(from + 16)),
                                        _mm_max_epu8(beyondPlain(from + 32), beyondPlain(from + 48)));
      const __m128i limit = _mm_set1_epi8('[' - '#');
      if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(most, limit), limit)) != 0xFFFF) {
        const __m128i any = _mm_or_si128(_mm_or_si128(special(from), special(from + 16)),
                                         _mm_or_si128(special(from + 32), special(from + 48)));
        if (_mm_movemask_epi8(any) != 0) break;
      }
      from += 64;
    }
    for (; end - from >= 16; from += 16)
      if (const int mask = _mm_movemask_epi8(special(from)); mask != 0)
        return from + std::countr_zero(static_cast<unsigned>(mask));
#else
    // A block at a time with no branch inside it, so that the compiler reads many bytes at once.
    constexpr std::ptrdiff_t kBlock = 64;
    while (end - from >= kBlock) {
      unsigned special = 0;
      for (std::ptrdiff_t i = 0; i < kBlock; ++i) special |= SpecialByte(static_cast<unsigned char>(from[i]));
      if (special) break;
      from += kBlock;
    }
#endif
    while (from < end && !SpecialByte(static_cast<unsigned char>(*from))) ++from;
    return from;
  }

  // A string's content, decoded into `out` when there is one; when `inPlace` is given too,
  // a content without escapes is left where it stands and *inPlace is set to it instead.
  bool string(std::string* out, std::string_view* inPlace = nullptr) {
    const std::size_t first = ++at_;
    bool copying = out != nullptr && inPlace == nullptr;
    for (;;) {
      const std::size_t start = at_;
      at_ = static_cast<std::size_t>(SpecialAt(p_ + at_, p_ + n_) - p_);
      if (at_ >= n_) return false;
      if (copying) out->append(p_ + start, at_ - start);
      const unsigned char b = byte(at_);
      if (b == '"') {
        if (out && !copying) *inPlace = std::string_view(p_ + first, at_ - first);
        ++at_;
        return true;
      }
      if (b < 0x20) return false;
      if (b == '\\') {
        if (out && !copying) {
          out->assign(p_ + first, at_ - first);
          copying = true;
        }
        if (!escape(copying ? out : nullptr)) return false;
        continue;
      }
      const std::size_t length = Utf8SequenceAt(std::string_view(p_, n_), at_);
      if (length == 0) return false;
      if (copying) out->append(p_ + at_, length);
      at_ += length;
    }
  }

  bool hex4(std::uint32_t& out) {
    if (n_ - at_ < 4) return false;
    out = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = p_[at_++];
      int d = -1;
      if (c >= '0' && c <= '9') d = c - '0';
      else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
      if (d < 0) return false;
      out = out * 16 + static_cast<std::uint32_t>(d);
    }
    return true;
  }

  bool escape(std::string* out) {
    ++at_;
    if (at_ >= n_) return false;
    const char c = p_[at_++];
    char plain = 0;
    switch (c) {
      case '"': plain = '"'; break;
      case '\\': plain = '\\'; break;
      case '/': plain = '/'; break;
      case 'b': plain = '\b'; break;
      case 'f': plain = '\f'; break;
      case 'n': plain = '\n'; break;
      case 'r': plain = '\r'; break;
      case 't': plain = '\t'; break;
      case 'u': return unicodeEscape(out);
      default: return false;
    }
    if (out) out->push_back(plain);
    return true;
  }

  // \uXXXX, a high surrogate only with its low one after it.
  bool unicodeEscape(std::string* out) {
    std::uint32_t cp = 0;
    if (!hex4(cp)) return false;
    if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      std::uint32_t low = 0;
      if (n_ - at_ < 2 || p_[at_] != '\\' || p_[at_ + 1] != 'u') return false;
      at_ += 2;
      if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    }
    if (!out) return true;
    const auto put = [out](std::uint32_t v) { out->push_back(static_cast<char>(v)); };
    if (cp < 0x80) {
      put(cp);
    } else if (cp < 0x800) {
      put(0xC0 | (cp >> 6)), put(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      put(0xE0 | (cp >> 12)), put(0x80 | ((cp >> 6) & 0x3F)), put(0x80 | (cp & 0x3F));
    } else {
      put(0xF0 | (cp >> 18)), put(0x80 | ((cp >> 12) & 0x3F)), put(0x80 | ((cp >> 6) & 0x3F)), put(0x80 | (cp & 0x3F));
    }
    return true;
  }

  bool digits() {
    const std::size_t start = at_;
    while (at_ < n_ && p_[at_] >= '0' && p_[at_] <= '9') ++at_;
    return at_ > start;
  }

  // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?: an integer when it has neither
  // fraction nor exponent and fits 64 bits, else a float, which must be finite.
  bool number(JsonFields::Field* field) {
    const std::size_t start = at_;
    const bool negative = take('-');
    if (peek('0')) {
      ++at_;
    } else if (!digits()) {
      return false;
    }
    bool integral = true;
    if (take('.')) {
      integral = false;
      if (!digits()) return false;
    }
    if (peek('e') || peek('E')) {
      ++at_;
      integral = false;
      if (!take('+')) take('-');
      if (!digits()) return false;
    }
    const char* first = p_ + start;
    const char* last = p_ + at_;
    if (integral) {
      if (negative) {
        std::int64_t v = 0;
        if (std::from_chars(first, last, v).ec == std::errc())
          return keepInteger(field, v, v >= std::numeric_limits<std::int32_t>::min());
      } else {
        std::uint64_t v = 0;
        if (std::from_chars(first, last, v).ec == std::errc()) {
          const bool fits = v <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
          return keepInteger(field, fits ? static_cast<std::int64_t>(v) : 0, fits);
        }
      }
    }
    double v = 0;
    const std::from_chars_result r = std::from_chars(first, last, v);
    if (r.ec == std::errc::result_out_of_range) {
      // Too small to tell from 0 is 0; too large is no number.
      if (Magnitude(std::string_view(first, static_cast<std::size_t>(last - first))) > 0) return false;
      v = 0;
    } else if (r.ec != std::errc() || !std::isfinite(v)) {
      return false;
    }
    if (field) {
      field->kind = JsonFields::Kind::Float;
      field->integerFits = std::floor(v) == v && v >= std::numeric_limits<std::int32_t>::min() &&
                           v <= std::numeric_limits<std::int32_t>::max();
      field->integer = field->integerFits ? static_cast<std::int64_t>(v) : 0;
    }
    return true;
  }

  static bool keepInteger(JsonFields::Field* field, std::int64_t v, bool fits) {
    if (!field) return true;
    field->kind = JsonFields::Kind::Integer;
    field->integer = v;
    field->integerFits = fits;
    return true;
  }

  // The power of ten of a number's first significant digit (0 for zero), its exponent
  // saturated: only its sign is asked for, of a number too large or too small for a double.
  static std::int64_t Magnitude(std::string_view number) {
    const std::size_t exponentAt = std::min(number.find_first_of("eE"), number.size());
    const std::string_view mantissa = number.substr(0, exponentAt);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) return 0;
    std::int64_t magnitude = first < point ? static_cast<std::int64_t>(point - first) - 1
                                           : -static_cast<std::int64_t>(first - point);
    if (exponentAt < number.size()) {
      std::size_t k = exponentAt + 1;
      const bool minus = number[k] == '-';
      if (number[k] == '+' || number[k] == '-') ++k;
      std::int64_t exponent = 0;
      for (; k < number.size(); ++k) exponent = std::min<std::int64_t>(exponent * 10 + (number[k] - '0'), 1'000'000'000);
      magnitude += minus ? -exponent : exponent;
    }
    return magnitude;
  }

  const char* p_;
  std::size_t n_;
  std::size_t at_ = 0;
  std::vector<JsonFields::Field>& fields_;
  const std::vector<std::string_view>& wanted_;
  const bool inPlace_;
};

// Takes an optional sign and then digits alone; an empty text, a lone sign or a space is refused.
// out is written only on success.
bool ParseDecimal(std::string_view s, std::int32_t& out) {
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  if (i == s.size()) return false;
  std::int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
    // Stopping here keeps v far from overflow however long the text is. 2147483648 itself must
    // pass, since "-2147483648" is valid; without the minus the range check below refuses it.
    if (v > 2147483648LL) return false;
  }
  if (negative) v = -v;
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
  out = static_cast<std::int32_t>(v);
  return true;
}

}  // namespace

bool JsonFields::read(std::string_view text, bool inPlace) {
  fields_.clear();
  const bool ok = Scanner(text, fields_, wanted_, inPlace).run();
  if (!ok) fields_.clear();
  return ok;
}

bool JsonFields::parse(std::string_view text) { return read(text, false); }

bool JsonFields::parseInPlace(std::string_view text) { return read(text, true); }

const JsonFields::Field* JsonFields::find(std::string_view key) const {
  // The first of duplicated members counts.
  for (const Field& f : fields_)
    if (f.key == key) return &f;
  return nullptr;
}

bool JsonFields::has(std::string_view key) const { return find(key) != nullptr; }

const JsonFields::Field* JsonFields::findText(std::string_view key, std::string& error) const {
  const Field* f = find(key);
  if (!f) {
    error = "Value '" + std::string(key) + "' not found";
    return nullptr;
  }
  if (f->kind != Kind::Text) {
    error = "Value '" + std::string(key) + "' is not a text";
    return nullptr;
  }
  return f;
}

bool JsonFields::getText(std::string_view key, std::string& out, std::string& error) const {
  const Field* f = findText(key, error);
  if (f) out = f->value();
  return f != nullptr;
}

bool JsonFields::takeText(std::string_view key, std::string& out, std::string& error) {
  const Field* found = findText(key, error);
  if (!found) return false;
  Field& f = fields_[static_cast<std::size_t>(found - fields_.data())];
  if (f.inPlace.data() != nullptr) {
    out = f.inPlace;
  } else {
    out.swap(f.text);
    f.text.clear();
  }
  return true;
}

bool JsonFields::getView(std::string_view key, std::string_view& out, std::string& error) const {
  const Field* f = findText(key, error);
  if (f) out = f->value();
  return f != nullptr;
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

// A single invalid byte makes the whole text Latin-1, including any sequences in it that were
// valid.
std::string Latin1ToUtf8IfNeeded(std::string_view text) {
  if (IsValidUtf8(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() * 2);
  for (char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out.push_back(ch);
    } else {
      // Latin-1 bytes equal their code points, so two bytes are enough: E9 becomes C3 A9.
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
    // No bounds check is needed, because a valid text has all its continuation bytes.
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(valid[i + static_cast<std::size_t>(k)]) & 0x3F);
    i += static_cast<std::size_t>(extra) + 1;
    if (cp >= 0x10000) {
      // Beyond 16 bits a surrogate pair is written: 0x1F600 less 0x10000 is 0xF600, giving D83D
      // and DE00.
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
