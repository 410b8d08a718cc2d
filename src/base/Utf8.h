#pragma once
// Text as the user reads it: UTF-8 characters, where bytes that are no UTF-8 count as one
// character each, as a message box shows each of them as one sign.
#include <cstddef>
#include <string>
#include <string_view>

namespace tessarin {

// The length of the valid UTF-8 sequence that starts at text[i] (1 for ASCII), or 0 where
// none does.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t i);

// The text, or its first `characters` characters and "…" where it is longer, so that a
// text from outside (a command of any length) keeps a message to a size one can read.
std::string Abbreviated(std::string_view text, std::size_t characters);

}  // namespace tessarin
