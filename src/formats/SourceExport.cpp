/*
 * Turns a font's bytes or a view's screen codes into source text for ca65 or C, and decides
 * beforehand whether a name may label them. The view functions fetch their codes with WriteRawView
 * and pass them on with the view's column count as the line length; the ca65 and C texts then all
 * get their value lines from AppendLines, which writes each number through AppendValue. The
 * assembler form of the view goes to ExportLinesText instead and carries no label. The writers
 * paste the name into the text unchecked, so SourceLabelProblem has to pass it first. Nothing is
 * kept between calls.
 */
#include "formats/SourceExport.h"

#include <algorithm>
#include <iterator>

#include "base/Hex.h"
#include "formats/BinaryView.h"
#include "formats/ExportFormats.h"

namespace tessarin {
namespace {

// ca65 reads these as the 6502's instructions and as register and address-size names
// whatever their case, and refuses them as labels.
constexpr std::string_view kCa65Reserved[] = {
    "adc", "and", "asl", "bcc", "bcs", "beq", "bit", "bmi", "bne", "bpl", "brk", "bvc", "bvs", "clc", "cld", "cli",
    "clv", "cmp", "cpx", "cpy", "dec", "dex", "dey", "eor", "inc", "inx", "iny", "jmp", "jsr", "lda", "ldx", "ldy",
    "lsr", "nop", "ora", "pha", "php", "pla", "plp", "rol", "ror", "rti", "rts", "sbc", "sec", "sed", "sei", "sta",
    "stx", "sty", "tax", "tay", "tsx", "txa", "txs", "tya", "a",   "f",   "x",   "y",   "z"};

// The keywords of C up to C23, those cc65 adds (asm, near, far, fastcall, cdecl), and
// main, which names the program's entry and draws a warning as an array.
constexpr std::string_view kCReserved[] = {
    "auto",      "break",        "case",          "char",     "const",        "continue",      "default",
    "do",        "double",       "else",          "enum",     "extern",       "float",         "for",
    "goto",      "if",           "inline",        "int",      "long",         "register",      "restrict",
    "return",    "short",        "signed",        "sizeof",   "static",       "struct",        "switch",
    "typedef",   "union",        "unsigned",      "void",     "volatile",     "while",         "_Alignas",
    "_Alignof",  "_Atomic",      "_Bool",         "_Complex", "_Generic",     "_Imaginary",    "_Noreturn",
    "_Static_assert", "_Thread_local", "alignas", "alignof", "bool",         "constexpr",     "false",
    "nullptr",   "static_assert", "thread_local", "true",     "typeof",       "typeof_unqual", "asm",
    "near",      "far",          "fastcall",      "cdecl",    "main",         "_BitInt"};

// The array has external linkage, and C reserves every name the standard library gives
// external linkage for that use, header or not: a program linking the array beside the
// library would get two things of one name (gcc already warns of a built-in function
// declared as an array). These are C99's functions and the names that may be functions
// or macros (errno, setjmp, va_copy, va_end, math_errhandling).
constexpr std::string_view kCLibrary[] = {
    // <ctype.h>, <wctype.h>
    "isalnum", "isalpha", "isblank", "iscntrl", "isdigit", "isgraph", "islower", "isprint", "ispunct", "isspace",
    "isupper", "isxdigit", "tolower", "toupper", "iswalnum", "iswalpha", "iswblank", "iswcntrl", "iswdigit",
    "iswgraph", "iswlower", "iswprint", "iswpunct", "iswspace", "iswupper", "iswxdigit", "iswctype", "wctype",
    "towlower", "towupper", "towctrans", "wctrans",
    // <errno.h>, <fenv.h>, <inttypes.h>, <locale.h>, <math.h>, <setjmp.h>, <signal.h>, <stdarg.h>
    "errno", "feclearexcept", "fegetexceptflag", "feraiseexcept", "fesetexceptflag", "fetestexcept", "fegetround",
    "fesetround", "fegetenv", "feholdexcept", "fesetenv", "feupdateenv", "imaxabs", "imaxdiv", "strtoimax",
    "strtoumax", "wcstoimax", "wcstoumax", "setlocale", "localeconv", "math_errhandling", "setjmp", "longjmp",
    "signal", "raise", "va_copy", "va_end",
    // <stdio.h>
    "remove", "rename", "tmpfile", "tmpnam", "fclose", "fflush", "fopen", "freopen", "setbuf", "setvbuf", "fprintf",
    "fscanf", "printf", "scanf", "snprintf", "sprintf", "sscanf", "vfprintf", "vfscanf", "vprintf", "vscanf",
    "vsnprintf", "vsprintf", "vsscanf", "fgetc", "fgets", "fputc", "fputs", "getc", "getchar", "gets", "putc",
    "putchar", "puts", "ungetc", "fread", "fwrite", "fgetpos", "fseek", "fsetpos", "ftell", "rewind", "clearerr",
    "feof", "ferror", "perror",
    // <stdlib.h>
    "atof", "atoi", "atol", "atoll", "strtod", "strtof", "strtold", "strtol", "strtoll", "strtoul", "strtoull", "rand",
    "srand", "calloc", "free", "malloc", "realloc", "abort", "atexit", "exit", "_Exit", "getenv", "system", "bsearch",
    "qsort", "abs", "labs", "llabs", "div", "ldiv", "lldiv", "mblen", "mbtowc", "wctomb", "mbstowcs", "wcstombs",
    // <string.h>, <time.h>
    "memcpy", "memmove", "strcpy", "strncpy", "strcat", "strncat", "memcmp", "strcmp", "strcoll", "strncmp",
    "strxfrm", "memchr", "strchr", "strcspn", "strpbrk", "strrchr", "strspn", "strstr", "strtok", "memset",
    "strerror", "strlen", "clock", "difftime", "mktime", "time", "asctime", "ctime", "gmtime", "localtime",
    "strftime",
    // <wchar.h>
    "fwprintf", "fwscanf", "swprintf", "swscanf", "vfwprintf", "vfwscanf", "vswprintf", "vswscanf", "vwprintf",
    "vwscanf", "wprintf", "wscanf", "fgetwc", "fgetws", "fputwc", "fputws", "fwide", "getwc", "getwchar", "putwc",
    "putwchar", "ungetwc", "wcstod", "wcstof", "wcstold", "wcstol", "wcstoll", "wcstoul", "wcstoull", "wcscpy",
    "wcsncpy", "wmemcpy", "wmemmove", "wcscat", "wcsncat", "wcscmp", "wcscoll", "wcsncmp", "wcsxfrm", "wmemcmp",
    "wcschr", "wcscspn", "wcspbrk", "wcsrchr", "wcsspn", "wcsstr", "wcstok", "wmemchr", "wcslen", "wmemset",
    "wcsftime", "btowc", "wctob", "mbsinit", "mbrlen", "mbrtowc", "wcrtomb", "mbsrtowcs", "wcsrtombs"};

// The functions of <math.h> and <complex.h>, each also with the suffix f (float) and l
// (long double).
constexpr std::string_view kCLibraryMath[] = {
    "acos", "asin", "atan", "atan2", "cos", "sin", "tan", "acosh", "asinh", "atanh", "cosh", "sinh", "tanh", "exp",
    "exp2", "expm1", "frexp", "ilogb", "ldexp", "log", "log10", "log1p", "log2", "logb", "modf", "scalbn",
    "scalbln", "cbrt", "fabs", "hypot", "pow", "sqrt", "erf", "erfc", "lgamma", "tgamma", "ceil", "floor",
    "nearbyint", "rint", "lrint", "llrint", "round", "lround", "llround", "trunc", "fmod", "remainder", "remquo",
    "copysign", "nan", "nextafter", "nexttoward", "fdim", "fmax", "fmin", "fma", "cacos", "casin", "catan", "ccos",
    "csin", "ctan", "cacosh", "casinh", "catanh", "ccosh", "csinh", "ctanh", "cexp", "clog", "cabs", "cpow",
    "csqrt", "carg", "cimag", "conj", "cproj", "creal"};

// Looks the name up as it stands first, then once more without a final f or l, and that second
// time in the maths table alone. So "sinf" is refused because "sin" is listed, while "putsf"
// passes because "puts" is in the other table.
bool IsCLibraryName(std::string_view name) {
  const auto listed = [](std::span<const std::string_view> names, std::string_view n) {
    return std::ranges::find(names, n) != names.end();
  };
  if (listed(kCLibrary, name) || listed(kCLibraryMath, name)) return true;
  // The whole name has already been tried, so names that end in f by themselves, such as "erf",
  // never depend on this step. The empty test must come first, since back() needs a character. For
  // plain "f" the shortened name is empty and matches no entry.
  return !name.empty() && (name.back() == 'f' || name.back() == 'l') &&
         listed(kCLibraryMath, name.substr(0, name.size() - 1));
}

// Compares against plain ASCII ranges, so the result does not change with the locale, and accented
// letters or the bytes of UTF-8 text are refused.
bool IsIdentifier(std::string_view name) {
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  // The empty test guards name[0]. The first character has a test of its own because the later
  // ones may also be digits: "a1" passes, "1a" does not.
  return !name.empty() && letter(name[0]) &&
         std::all_of(name.begin(), name.end(), [&](char c) { return letter(c) || digit(c); });
}

// Folds A to Z only, which is enough here: its caller has already limited the name to ASCII
// letters, digits and the underscore.
std::string LowerCopy(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// The language matters for hexadecimal alone, where C takes the prefix 0x and ca65 takes $;
// decimal numbers read the same in both.
void AppendValue(std::string& out, Byte value, bool hexadecimal, SourceLanguage language) {
  if (!hexadecimal) {
    // to_string makes digits of the value; appending the byte itself would add one raw character.
    out += std::to_string(value);
    return;
  }
  out += language == SourceLanguage::C ? "0x" : "$";
  AppendHex(out, value);
}

// valuesPerLine values a line, each line between `before` and `after`.
void AppendLines(std::string& out, std::span<const Byte> bytes, std::size_t valuesPerLine, bool hexadecimal,
                 SourceLanguage language, std::string_view before, std::string_view after) {
  // Only full lines are written. With 20 bytes and 8 a line, the starts 0 and 8 pass, but 16 + 8
  // is more than 20, so the last 4 bytes would be left out; callers pass a whole number of lines.
  // valuesPerLine must be above zero, or start would never advance.
  for (std::size_t start = 0; start + valuesPerLine <= bytes.size(); start += valuesPerLine) {
    out += before;
    for (std::size_t i = 0; i < valuesPerLine; ++i) {
      // The comma goes before each value but the first, so a line ends without one; where C needs
      // a comma between lines, `after` supplies it.
      if (i > 0) out += ',';
      AppendValue(out, bytes[start + i], hexadecimal, language);
    }
    out += after;
  }
}

// The 26 is fixed text and only the column count comes from the document, so this must be kept in
// step with what WriteRawView delivers.
std::string ScreenComment(const Document& document) {
  return "Atari screen codes: 26 lines of " + std::to_string(document.viewColumns()) + " columns";
}

// Goes into both a ca65 and a C comment, so it must stay on one line and must not contain the mark
// that closes a C comment. The 8 it mentions is the line length both font functions pass.
constexpr std::string_view kFontComment = "Atari font: 128 characters of 8 bytes, one line a character";

}  // namespace

// The tests run from general to particular and the first that fails gives the reason. Each text is
// the rest of a sentence whose subject is the name. An empty name fails the first test.
std::optional<std::string> SourceLabelProblem(std::string_view name, SourceLanguage language) {
  if (!IsIdentifier(name))
    return "must be an identifier: a letter or _, then letters, digits and _";
  if (language == SourceLanguage::Ca65) {
    // The table is in lower case and ca65 ignores case in these words, so the name is folded
    // first: "LDA" is found as "lda". The C tests below compare the name unchanged, because C
    // tells "Int" from "int".
    const std::string lower = LowerCopy(name);
    if (std::ranges::find(kCa65Reserved, lower) != std::end(kCa65Reserved))
      return "is an instruction or register name of ca65, not a label";
  } else {
    if (std::ranges::find(kCReserved, name) != std::end(kCReserved))
      return "is reserved in C";
    if (IsCLibraryName(name)) return "is reserved in C (a name of its standard library)";
    // "__x" and "_X" are refused here, while "_x" and a lone "_" pass. The size test keeps name[1]
    // within the name.
    if (name.size() >= 2 && name[0] == '_' && (name[1] == '_' || (name[1] >= 'A' && name[1] <= 'Z')))
      return "is reserved in C (names beginning with __ or _ and a capital letter belong to the compiler)";
  }
  return std::nullopt;
}

std::string FontCa65Text(std::span<const Byte, kFontBytes> font, std::string_view label, bool hexadecimal) {
  return Ca65BytesText(kFontComment, label, font, 8, hexadecimal);
}

// Builds its own heading instead of using CArrayText, because the font is a one-dimensional array
// and its lines must not stand in braces.
std::string FontCText(std::span<const Byte, kFontBytes> font, std::string_view name, bool hexadecimal) {
  std::string out = "/* " + std::string(kFontComment) + " */\nconst unsigned char " + std::string(name) + "[" +
                    std::to_string(kFontBytes) + "] = {\n";
  // The last line also ends in a comma, which C allows before the closing brace, so no line needs
  // special treatment.
  AppendLines(out, font, 8, hexadecimal, SourceLanguage::C, "\t", ",\n");
  out += "};\n";
  return out;
}

std::string ViewAssemblerText(const Document& document, bool hexadecimal) {
  const std::vector<std::uint8_t> codes = WriteRawView(document);
  return ExportLinesText(codes, static_cast<std::size_t>(document.viewColumns()), kExportAssembler, hexadecimal);
}

std::string ViewCa65Text(const Document& document, std::string_view label, bool hexadecimal) {
  const std::vector<std::uint8_t> codes = WriteRawView(document);
  return Ca65BytesText(ScreenComment(document), label, codes, static_cast<std::size_t>(document.viewColumns()), hexadecimal);
}

// The temporary comment and codes live until CArrayText has returned, and by then it has copied
// them into its own string.
std::string ViewCText(const Document& document, std::string_view name, bool hexadecimal) {
  return CArrayText(ScreenComment(document), name, WriteRawView(document), static_cast<std::size_t>(document.viewColumns()),
                    hexadecimal);
}

std::string Ca65BytesText(std::string_view comment, std::string_view label, std::span<const Byte> bytes,
                          std::size_t columns, bool hexadecimal) {
  // The label appears twice, once to export it and once to define it at the first byte. The
  // comment must be a single line, since ca65 would read a second one as source.
  std::string out = "; " + std::string(comment) + "\n.export " + std::string(label) + "\n" + std::string(label) + ":\n";
  AppendLines(out, bytes, columns, hexadecimal, SourceLanguage::Ca65, "\t.byte ", "\n");
  return out;
}

// The row count is worked out from the bytes: 1040 of them at 40 columns give [26][40]. The
// division rounds down just as AppendLines drops an incomplete line, so the declared rows match
// those written. columns must not be zero.
std::string CArrayText(std::string_view comment, std::string_view name, std::span<const Byte> bytes,
                       std::size_t columns, bool hexadecimal) {
  std::string out = "/* " + std::string(comment) + " */\nconst unsigned char " + std::string(name) + "[" +
                    std::to_string(bytes.size() / columns) + "][" + std::to_string(columns) + "] = {\n";
  // Each row in braces of its own, as -Wall wants the rows of a two-dimensional array.
  AppendLines(out, bytes, columns, hexadecimal, SourceLanguage::C, "\t{", "},\n");
  out += "};\n";
  return out;
}

}  // namespace tessarin
