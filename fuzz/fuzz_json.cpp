// The project's JSON reader against the JSON library: every text valid for one is valid for
// the other, with the same members of the same kinds and values, with and without a list of
// the members wanted, the texts copied or left where they stand.
#include <cstdio>
#include <cstdlib>

#include "JsonReference.h"

using namespace tessarin;

namespace {

void Compare(std::string_view text, const std::vector<std::string_view>& wanted) {
  const testing::ReferenceRead reference = testing::ReadWithReference(text, wanted);
  for (const bool inPlace : {false, true}) {
    JsonFields json;
    if (!wanted.empty()) json = JsonFields{"a", "version", "chars"};
    const bool ok = inPlace ? json.parseInPlace(text) : json.parse(text);
    bool same = ok == reference.ok && json.fields().size() == reference.fields.size();
    for (std::size_t i = 0; same && i < reference.fields.size(); ++i)
      same = testing::SameField(json.fields()[i], reference.fields[i]);
    if (!same) {
      std::fprintf(stderr, "the reader%s and the JSON library disagree (%d, %d)\n", inPlace ? " in place" : "", ok,
                   reference.ok);
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Compare(text, {});
  Compare(text, {"a", "version", "chars"});
  return 0;
}
