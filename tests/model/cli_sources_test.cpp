// The source exports of tessarin-cli built by the tools they are for: ca65 and ld65 must
// give back the bytes, gcc must compile the arrays without a warning and hold them, and a
// label must be what another module finds.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

#include "cli_support.h"
#include "formats/SourceExport.h"

namespace tessarin {
namespace {

using namespace tessarin::testing;

template <typename T>
std::vector<T> Concat(std::vector<T> a, const std::vector<T>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(SourceExportCli, FontsAssembleWithCa65AndCompileWithGcc) {
  TempDir dir;
  const std::vector<unsigned char> first = ReferenceFontBytes(kExportFont1), second = ReferenceFontBytes(kExportFont2);
  WriteBytes(dir.file("pair.fn2"), Concat(first, second));
  for (const bool hex : {false, true}) {
    for (const int font : {1, 2}) {
      SCOPED_TRACE(std::string(hex ? "hex" : "decimal") + " font " + std::to_string(font));
      const std::vector<unsigned char>& bytes = font == 1 ? first : second;
      std::vector<std::string> args = {"export", "--format", "ca65", "--font", std::to_string(font)};
      if (hex) args.push_back("--hex");
      CliRun run = RunCli(dir, Concat<std::string>(args, {dir.file("pair.fn2"), dir.file("font.s")}));
      ASSERT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(AssembleRaw(dir, {dir.file("font.s")}), bytes);

      args[2] = "c";
      run = RunCli(dir, Concat<std::string>(args, {dir.file("pair.fn2"), dir.file("font.c")}));
      ASSERT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(CompileAndDump(dir, dir.file("font.c"), "const unsigned char font[1024]", "font"), bytes);
    }
  }
}

TEST(SourceExportCli, TheLabelIsExportedUnderItsName) {
  TempDir dir;
  const std::vector<unsigned char> font = ReferenceFontBytes(kExportFont2);
  WriteBytes(dir.file("g.fnt"), font);
  ASSERT_EQ(RunCli(dir, {"export", "--format", "ca65", "--label", "_Gothic2", dir.file("g.fnt"), dir.file("g.s")}).status,
            0);
  // Another module refers to the label; linked first, its address word comes before the font.
  WriteText(dir.file("user.s"), ".import _Gothic2\n.word _Gothic2\n");
  EXPECT_EQ(AssembleRaw(dir, {dir.file("user.s"), dir.file("g.s")}), Concat<unsigned char>({2, 0}, font));

  ASSERT_EQ(RunCli(dir, {"export", "--format=c", "--label=gothic_font", dir.file("g.fnt"), dir.file("g.c")}).status, 0);
  EXPECT_EQ(CompileAndDump(dir, dir.file("g.c"), "const unsigned char gothic_font[1024]", "gothic_font"), font);
}

// The view of the reference data: a version-3 .vf2, 28 bytes of header, then 26 lines of 32
// screen codes.
std::vector<unsigned char> Vf2Codes() {
  const std::vector<unsigned char> file = ReadBytes(SharedData("views/mp_title-vic20.vf2"));
  return {file.begin() + 28, file.end()};
}

TEST(SourceExportCli, TheVf2ViewAssemblesToItsScreenCodes) {
  TempDir dir;
  const std::string view = SharedData("views/mp_title-vic20.vf2");
  const std::vector<unsigned char> codes = Vf2Codes();
  ASSERT_EQ(codes.size(), 832u);
  for (const char* format : {"assembler", "ca65"}) {
    for (const bool hex : {false, true}) {
      SCOPED_TRACE(std::string(format) + (hex ? " hex" : ""));
      std::vector<std::string> args = {"export-view", "--format", format, view, dir.file("view.s")};
      if (hex) args.insert(args.begin() + 1, "--hex");
      const CliRun run = RunCli(dir, args);
      ASSERT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 0);
      // One source line of 32 codes a screen line.
      const std::string text = ReadText(dir.file("view.s"));
      EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::string(format) == "ca65" ? 29 : 25) << text;
      EXPECT_EQ(AssembleRaw(dir, {dir.file("view.s")}), codes);
    }
  }
  WriteText(dir.file("user.s"), ".import title\n.word title\n");
  ASSERT_EQ(RunCli(dir, {"export-view", "--format", "ca65", "--label", "title", view, dir.file("title.s")}).status, 0);
  EXPECT_EQ(AssembleRaw(dir, {dir.file("user.s"), dir.file("title.s")}), Concat<unsigned char>({2, 0}, codes));

  ASSERT_EQ(RunCli(dir, {"export-view", "--format", "c", "--hex", view, dir.file("view.c")}).status, 0);
  EXPECT_EQ(CompileAndDump(dir, dir.file("view.c"), "const unsigned char view[26][32]", "view"), codes);
}

TEST(SourceExportCli, AFortyColumnViewGivesFortyCodesALine) {
  TempDir dir;
  std::vector<unsigned char> cells(kViewCells);
  for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = static_cast<unsigned char>(i * 7);
  const std::string view = WriteViewFile(dir, "wide.atrview", {.cells = cells, .fortyBytes = "1"});
  ASSERT_EQ(RunCli(dir, {"export-view", "--format", "c", "--label", "screen", view, dir.file("wide.c")}).status, 0);
  EXPECT_EQ(CompileAndDump(dir, dir.file("wide.c"), "const unsigned char screen[26][40]", "screen"), cells);
  // Narrowed to the 32 columns a program of 32 would show.
  ASSERT_EQ(RunCli(dir, {"export-view", "--format", "ca65", "--columns", "32", view, dir.file("narrow.s")}).status, 0);
  std::vector<unsigned char> narrow;
  for (int y = 0; y < kViewLines; ++y) narrow.insert(narrow.end(), cells.begin() + 40 * y, cells.begin() + 40 * y + 32);
  EXPECT_EQ(AssembleRaw(dir, {dir.file("narrow.s")}), narrow);
}

// The names gcc finds declared as functions in C99's headers of this system's C library,
// read from its list of their prototypes (-aux-info); the library's own, beginning with
// "_", left out.
std::set<std::string> FunctionsOfTheCLibrary(const TempDir& dir) {
  std::string includes;
  for (const char* header : {"assert", "complex", "ctype", "errno", "fenv", "float", "inttypes", "iso646", "limits",
                             "locale", "math", "setjmp", "signal", "stdarg", "stdbool", "stddef", "stdint", "stdio",
                             "stdlib", "string", "tgmath", "time", "wchar", "wctype"})
    includes += "#include <" + std::string(header) + ".h>\n";
  WriteText(dir.file("headers.c"), includes);
  if (RunProgram({"gcc", "-std=c99", "-fsyntax-only", "-aux-info", dir.file("headers.aux"), dir.file("headers.c")},
                 "/dev/null", dir.file("gcc.err")) != 0) {
    ADD_FAILURE() << "gcc: " << ReadText(dir.file("gcc.err"));
    return {};
  }
  // "/* /usr/include/stdio.h:356:NC */ extern int printf (const char *, ...);", and a
  // function returning a function pointer as "extern void (*signal (int, ...)) (int);".
  std::set<std::string> names;
  std::istringstream lines(ReadText(dir.file("headers.aux")));
  const std::regex declared(R"(([A-Za-z_][A-Za-z0-9_]*) \()");
  for (std::string line; std::getline(lines, line);) {
    const std::size_t comment = line.find("*/");
    if (comment == std::string::npos) continue;
    std::string declaration = std::regex_replace(line.substr(comment + 2), std::regex(R"(\(\*)"), "*");
    std::smatch m;
    if (std::regex_search(declaration, m, declared) && m[1].str()[0] != '_') names.insert(m[1]);
  }
  return names;
}

// A C label must not be a name the standard library gives external linkage, nor a word
// cc65 keeps: every function of the C library is refused, and cc65 compiles the C export
// of every label that is taken.
TEST(SourceExportCli, CLabelsAreNoNamesOfTheCLibraryNorWordsOfCc65) {
  TempDir dir;
  const std::set<std::string> functions = FunctionsOfTheCLibrary(dir);
  EXPECT_GT(functions.size(), 400u) << "the prototypes were not read";
  for (const std::string& name : functions)
    EXPECT_TRUE(SourceLabelProblem(name, SourceLanguage::C)) << name << " is taken as a C label";
  for (const char* name : {"errno", "setjmp", "va_end", "math_errhandling", "fabsf", "cabsl"})
    EXPECT_TRUE(SourceLabelProblem(name, SourceLanguage::C)) << name << " is taken as a C label";
  for (const char* name : {"font", "sine", "memory", "strings", "Printf", "font_printf", "logo", "timer", "expo"})
    EXPECT_FALSE(SourceLabelProblem(name, SourceLanguage::C)) << name << " is refused as a C label";

  WriteBytes(dir.file("f.fnt"), ReferenceFontBytes(kExportFont1));
  int taken = 0;
  for (const char* label : {"font", "near", "far", "fastcall", "cdecl", "asm", "interrupt", "A", "X", "_font"}) {
    SCOPED_TRACE(label);
    if (RunCli(dir, {"export", "--format", "c", "--label", label, dir.file("f.fnt"), dir.file("f.c")}).status != 0)
      continue;
    ++taken;
    EXPECT_EQ(RunProgram({"cc65", "-t", "atari", "-o", dir.file("f.s"), dir.file("f.c")}, "/dev/null",
                         dir.file("cc65.err")),
              0)
        << ReadText(dir.file("cc65.err")) << " (is the cc65 package installed?)";
  }
  EXPECT_GT(taken, 0);
}

// The build docs/tessarin-cli.md shows ("A real build"): a makefile turns the editor's files
// into ca65 sources that an Atari program includes.
TEST(SourceExportCli, TheReadmesMakefileBuildsAnAtariProgramWithTheFontAndTheScreen) {
  TempDir dir;
  const std::string fixture = std::string(TESSARIN_FIXTURES) + "/ca65-build/";
  for (const char* name : {"Makefile", "game.s"}) WriteBytes(dir.file(name), ReadBytes(fixture + name));
  const std::vector<unsigned char> font = ReferenceFontBytes(kExportFont2);
  WriteBytes(dir.file("font.fnt"), font);
  WriteBytes(dir.file("title.vf2"), ReadBytes(SharedData("views/mp_title-vic20.vf2")));
  ASSERT_EQ(RunProgram({"make", "-C", dir.path().string(), std::string("CLI=") + TESSARIN_CLI}, dir.file("make.out"),
                       dir.file("make.err")),
            0)
      << ReadText(dir.file("make.err"));
  // An Atari program file: $FFFF, then the first block's first and last address and bytes;
  // the block begins at $3000 with the font, then the screen codes.
  const std::vector<unsigned char> program = ReadBytes(dir.file("game.xex"));
  ASSERT_GE(program.size(), 6u + 1024 + 832);
  EXPECT_EQ(std::vector<unsigned char>(program.begin(), program.begin() + 4),
            (std::vector<unsigned char>{0xFF, 0xFF, 0x00, 0x30}));
  EXPECT_EQ(std::vector<unsigned char>(program.begin() + 6, program.begin() + 6 + 1024), font);
  EXPECT_EQ(std::vector<unsigned char>(program.begin() + 6 + 1024, program.begin() + 6 + 1024 + 832), Vf2Codes());
}

}  // namespace
}  // namespace tessarin
