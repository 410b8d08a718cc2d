/*
 * Packs the values a step replaced into one byte string and reads them back record by record. Each
 * record is a field byte, a start and a count as four-byte words, then the values. There is no
 * index, so the queries and fontPart walk the string from the front; changes on the map sit
 * outside it and are looked at separately.
 */
#include "document/UndoStep.h"

#include "document/Map.h"

namespace tessarin {

namespace {
// Lowest byte first, whatever the machine's byte order; WordAt reads the same order back.
void PutWord(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::uint32_t WordAt(const std::vector<std::uint8_t>& data, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | data[at + static_cast<std::size_t>(i)];
  return value;
}
}  // namespace

UndoStep::UndoStep() = default;
UndoStep::UndoStep(std::span<const std::uint8_t> records) : data_(records.begin(), records.end()) {}
UndoStep::UndoStep(UndoStep&&) noexcept = default;
UndoStep& UndoStep::operator=(UndoStep&&) noexcept = default;
UndoStep::~UndoStep() = default;

void UndoStep::setMapPart(std::unique_ptr<MapChangeList> part) {
  // An empty part is stored as null, because empty() and changesMoreThanFonts() take a set pointer
  // for a change.
  map_ = part && !part->empty() ? std::move(part) : nullptr;
}

bool operator==(const UndoStep& a, const UndoStep& b) {
  // Two map parts are compared by content; otherwise the pointers are equal only when both are
  // null.
  return a.data_ == b.data_ && (a.map_ && b.map_ ? *a.map_ == *b.map_ : a.map_ == b.map_);
}

std::size_t UndoStep::bytes() const {
  return sizeof(UndoStep) + data_.capacity() + (map_ ? sizeof(MapChangeList) + map_->size() : 0);
}

void UndoStep::AppendRecord(std::vector<std::uint8_t>& out, StepField field, std::uint32_t start,
                            std::span<const std::uint8_t> values) {
  out.push_back(static_cast<std::uint8_t>(field));
  PutWord(out, start);
  // The values must be whole entries, since the reader finds the next record from this count: 16
  // glyph bytes give 2.
  PutWord(out, static_cast<std::uint32_t>(values.size() / EntryBytes(field)));
  out.insert(out.end(), values.begin(), values.end());
}

UndoStep::Record UndoStep::RecordAt(std::size_t at) const {
  const auto field = static_cast<StepField>(data_[at]);
  const std::uint32_t count = WordAt(data_, at + 5);
  // The span points into data_, so a record must not outlive the step or a change to it.
  const std::span<const std::uint8_t> values(data_.data() + at + kHeader,
                                             static_cast<std::size_t>(count) * EntryBytes(field));
  return {field, WordAt(data_, at + 1), count, values};
}

bool UndoStep::has(StepField field) const {
  bool found = false;
  forEach([&](const Record& r) { found = found || r.field == field; });
  return found;
}

bool UndoStep::changesMoreThanFonts() const {
  bool more = map_ != nullptr;
  forEach([&](const Record& r) { more = more || !IsFontField(r.field); });
  return more;
}

UndoStep UndoStep::fontPart() const {
  std::vector<std::uint8_t> out;
  forEach([&](const Record& r) {
    if (IsFontField(r.field)) AppendRecord(out, r.field, r.start, r.values);
  });
  return UndoStep(out);
}

}  // namespace tessarin
