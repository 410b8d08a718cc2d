#pragma once
// Source text for the cross tools of today's Atari builds: ca65 (".byte" lines under an
// exported label) and C (a const array), of a font and of a view's screen codes, and the
// view's codes in the font export's own assembler lines. Lines end with LF, as the tools on
// this system write them; the dialog's formats keep their CR LF.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "document/Document.h"

namespace tessarin {

enum class SourceLanguage { Ca65, C };

// Why the name cannot label the bytes in that language, or nothing when it can. A name goes
// into the generated text as it is, so only identifiers pass: a letter or "_", then letters,
// digits and "_", and not a word the language keeps for itself (ca65: the 6502's
// instructions and register names; C: its keywords and cc65's, main, and the names of its
// standard library).
std::optional<std::string> SourceLabelProblem(std::string_view name, SourceLanguage language);

constexpr std::string_view kDefaultFontLabel = "font";
constexpr std::string_view kDefaultViewLabel = "view";

// The label must be one SourceLabelProblem passes.
std::string FontCa65Text(std::span<const Byte, kFontBytes> font, std::string_view label, bool hexadecimal);
// "const unsigned char NAME[1024]", one line a character.
std::string FontCText(std::span<const Byte, kFontBytes> font, std::string_view name, bool hexadecimal);

// The screen codes of the columns in use, one line a screen line: as the assembler font
// export frames them (".BYTE", CR LF), for ca65, or as "const unsigned char NAME[26][COLUMNS]".
std::string ViewAssemblerText(const Document& document, bool hexadecimal);
std::string ViewCa65Text(const Document& document, std::string_view label, bool hexadecimal);
std::string ViewCText(const Document& document, std::string_view name, bool hexadecimal);

// Any bytes in the same forms, `columns` values a line: ".byte" lines under an exported
// label after a comment line, or "const unsigned char NAME[ROWS][COLUMNS]", a row a line.
// The bytes are a whole number of lines.
std::string Ca65BytesText(std::string_view comment, std::string_view label, std::span<const Byte> bytes,
                          std::size_t columns, bool hexadecimal);
std::string CArrayText(std::string_view comment, std::string_view name, std::span<const Byte> bytes,
                       std::size_t columns, bool hexadecimal);

}  // namespace tessarin
