/*
 * Holds the table of font export formats and the small adapters that bring the different writers
 * to the two function types the table stores. A row's write makes the bytes of the file and its
 * preview the text for the dialog; for text formats, write is TextFile wrapped around a text
 * function. The picture formats both start from FontMapOf, which takes the editor's font map if
 * there is one and renders it otherwise.
 */
#include "fontexport/FontExports.h"

#include "formats/ExportFormats.h"
#include "picture/PictureFile.h"
#include "render/Renderer.h"

namespace tessarin {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

std::span<const Byte, kFontBytes> ChosenFont(const FontExportSource& source, const FontExportChoices& choices) {
  return FontBytes(source.document.ft(), choices.font);
}

// The export type is a template argument because the table holds plain function pointers, which
// cannot carry a value along. Each type thus gets a function of its own with the signature the
// table asks for.
template <int ExportType>
std::string DialogText(const FontExportSource& source, const FontExportChoices& choices) {
  return FontExportText(ChosenFont(source, choices), ExportType, choices.hexadecimal);
}
template <int ExportType>
std::string DialogPreview(const FontExportSource& source, const FontExportChoices& choices) {
  return ExportFontPreview(source.document.ft(), choices.font, ExportType, choices.hexadecimal ? 1 : 0);
}
std::string Ca65(const FontExportSource& source, const FontExportChoices& choices) {
  return FontCa65Text(ChosenFont(source, choices), choices.label, choices.hexadecimal);
}
std::string C(const FontExportSource& source, const FontExportChoices& choices) {
  return FontCText(ChosenFont(source, choices), choices.label, choices.hexadecimal);
}

// The text function itself is the template argument, so TextFile<Ca65> fits the write field while
// Ca65 alone fits preview. The characters become bytes one for one, with no terminating zero
// added.
template <std::string (*Text)(const FontExportSource&, const FontExportChoices&)>
Bytes TextFile(const FontExportSource& source, const FontExportChoices& choices) {
  return BytesOf(Text(source, choices));
}

// The font map the pictures are cut from.
Canvas FontMapOf(const FontExportSource& source) {
  // The canvas is returned by value either way, so the caller works on a copy and the editor's own
  // font map stays as it is.
  return source.fontMap ? *source.fontMap : RenderFontMapPicture(source.document);
}

Bytes Bmp(const FontExportSource& source, const FontExportChoices& choices) {
  return FontBitmapFile(FontMapOf(source), choices.font);
}
Bytes Png(const FontExportSource& source, const FontExportChoices& choices) {
  return WritePng(FontExportPicture(source, choices.font));
}

constexpr auto kCa65 = SourceLanguage::Ca65;
constexpr auto kC = SourceLanguage::C;
// An empty optional marks a format that takes no label: FontExportLabelProblem then finds no
// problem in any text, and the dialog disables its label field.
constexpr std::optional<SourceLanguage> kNoLabel;

// The dialog's six first, in its order and with its words: its item index is the export
// type its text writer takes.
constexpr FontExportFormat kFormats[] = {
    {"bmp", "Image BMP", false, kNoLabel, true, "bmp", "a 256 x 64 picture of the font and its inverse form", Bmp,
     nullptr},
    {"assembler", "Assembler", true, kNoLabel, false, "txt", ".BYTE lines for an assembler, as the dialog writes them",
     TextFile<DialogText<kExportAssembler>>, DialogPreview<kExportAssembler>},
    {"action", "Action! ", true, kNoLabel, false, "txt", "an Action! PROC with the bytes",
     TextFile<DialogText<kExportAction>>, DialogPreview<kExportAction>},
    {"basic", "Atari Basic", false, kNoLabel, false, "txt", "Atari Basic DATA lines from 10000 on",
     TextFile<DialogText<kExportAtariBasic>>, DialogPreview<kExportAtariBasic>},
    {"fastbasic", "FastBasic", false, kNoLabel, false, "txt", "FastBasic data lines",
     TextFile<DialogText<kExportFastBasic>>, DialogPreview<kExportFastBasic>},
    {"mads", "MADS dta", true, kNoLabel, false, "txt", "dta lines for the MADS assembler",
     TextFile<DialogText<kExportMadsDta>>, DialogPreview<kExportMadsDta>},
    {"ca65", "ca65", true, kCa65, false, "s", ".byte lines under an exported label, for ca65", TextFile<Ca65>, Ca65},
    {"c", "C", true, kC, false, "c", "a C array: const unsigned char NAME[1024]", TextFile<C>, C},
    {"png", "Image PNG", false, kNoLabel, true, "png", "the same picture as PNG", Png, nullptr},
};

// A row inserted before "mads" would shift the later ones off their export types, and the build
// stops here instead. The rows from ca65 on are not tied to an export type, so new formats can go
// after "mads".
static_assert(kFormats[kExportImageBmp].picture && kFormats[kExportAssembler].name == "assembler" &&
                  kFormats[kExportAction].name == "action" && kFormats[kExportAtariBasic].name == "basic" &&
                  kFormats[kExportFastBasic].name == "fastbasic" && kFormats[kExportMadsDta].name == "mads",
              "the dialog's formats stand at their export types");

}  // namespace

std::span<const FontExportFormat> FontExportFormats() { return kFormats; }

std::optional<std::string> FontExportLabelProblem(const FontExportFormat& format, std::string_view label) {
  if (!format.label) return std::nullopt;
  return SourceLabelProblem(label, *format.label);
}

// The PNG writer and the dialog's clipboard copy both use this picture; the BMP writer passes the
// same font map to FontBitmapFile instead.
Canvas FontExportPicture(const FontExportSource& source, int font) { return FontBitmapPicture(FontMapOf(source), font); }

}  // namespace tessarin
