#pragma once
// Shared by the tests of tessarin-cli: running the real program, view files made to order,
// and the outside tools its outputs are for (ca65 and ld65, gcc).
#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "base/Hex.h"
#include "export_support.h"

namespace tessarin::testing {

struct CliRun {
  int status;
  std::string out, err;
};

inline CliRun RunCli(const TempDir& dir, std::vector<std::string> args) {
  args.insert(args.begin(), TESSARIN_CLI);
  const int status = RunProgram(args, dir.file("cli.out"), dir.file("cli.err"));
  return {status, ReadText(dir.file("cli.out")), ReadText(dir.file("cli.err"))};
}

struct RefusalCase {
  std::vector<std::string> args;
  int status;
  const char* says;
};

// Runs each case: its status, one line on standard error that begins "tessarin-cli: " and
// says `says`, nothing on standard output, and no `output` left behind (when one is named).
inline void ExpectRefusals(const TempDir& dir, std::span<const RefusalCase> cases, const std::string& output = {}) {
  for (const RefusalCase& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    SCOPED_TRACE(shown);
    if (!output.empty()) std::filesystem::remove(output);
    const CliRun run = RunCli(dir, c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_TRUE(run.err.starts_with("tessarin-cli: ")) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.out, "");
    if (!output.empty()) EXPECT_FALSE(std::filesystem::exists(output));
  }
}

// The font a file of the reference data holds ("fonts/NAME").
inline std::vector<unsigned char> ReferenceFontBytes(const std::string& path) {
  return SharedFont(std::filesystem::path(path).filename().string());
}

inline std::string HexOf(const std::vector<unsigned char>& bytes) {
  std::string text;
  for (const unsigned char b : bytes) AppendHex(text, b);
  return text;
}


struct ViewFileParts {
  bool graphics12 = true;
  std::string colors = "0A741E3C8456";  // LUM BAK PF0 PF1 PF2 PF3
  std::vector<unsigned char> fonts;     // 2048 bytes; the two test fonts when empty
  std::vector<unsigned char> cells;     // line by line, 40 a line; zeros when empty
  std::string lines = std::string(52, '0');
  std::string fortyBytes = "0";
  std::string fontname1 = "a.fnt", fontname2 = "b.fnt";
};

inline std::string WriteViewFile(const TempDir& dir, const std::string& name, ViewFileParts parts) {
  if (parts.fonts.empty()) {
    parts.fonts = ReferenceFontBytes(kExportFont1);
    const std::vector<unsigned char> second = ReferenceFontBytes(kExportFont2);
    parts.fonts.insert(parts.fonts.end(), second.begin(), second.end());
  }
  parts.cells.resize(kViewCells, 0);
  const std::string path = dir.file(name);
  WriteText(path, "{\"version\":\"2007\",\"coloredGfx\":\"" + std::string(parts.graphics12 ? "1" : "0") +
                      "\",\"chars\":\"" + HexOf(parts.cells) + "\",\"lines\":\"" + parts.lines + "\",\"colors\":\"" +
                      parts.colors + "\",\"fontname1\":\"" + parts.fontname1 + "\",\"fontname2\":\"" + parts.fontname2 +
                      "\",\"data\":\"" + HexOf(parts.fonts) + "\",\"fortyBytes\":\"" + parts.fortyBytes + "\"}");
  return path;
}

// ca65 and ld65 make a raw binary of the sources, in the order given, from address 0.
inline std::vector<unsigned char> AssembleRaw(const TempDir& dir, const std::vector<std::string>& sources) {
  WriteText(dir.file("raw.cfg"),
            "MEMORY { ROM: start = $0, size = $10000, file = %O; }\n"
            "SEGMENTS { CODE: load = ROM, type = ro; }\n");
  std::vector<std::string> link = {"ld65", "-C", dir.file("raw.cfg"), "-o", dir.file("raw.bin")};
  for (const std::string& source : sources) {
    const std::string object = source + ".o";
    if (RunProgram({"ca65", "-o", object, source}, "/dev/null", dir.file("ca65.err")) != 0) {
      ADD_FAILURE() << "ca65 " << source << ": " << ReadText(dir.file("ca65.err"))
                    << " (is the cc65 package installed?)";
      return {};
    }
    link.push_back(object);
  }
  if (RunProgram(link, "/dev/null", dir.file("ld65.err")) != 0) {
    ADD_FAILURE() << "ld65: " << ReadText(dir.file("ld65.err"));
    return {};
  }
  return ReadBytes(dir.file("raw.bin"));
}

// Compiles the C file with every warning gcc's -Wall -Wextra -pedantic give (any warning
// fails), links it with a main that writes the array `declaration` declares, and returns
// what that program wrote.
inline std::vector<unsigned char> CompileAndDump(const TempDir& dir, const std::string& source,
                                                 const std::string& declaration, const std::string& name) {
  const std::string object = source + ".o";
  if (RunProgram({"gcc", "-std=c99", "-Wall", "-Wextra", "-pedantic", "-Werror", "-c", "-o", object, source},
                 "/dev/null", dir.file("gcc.err")) != 0 ||
      !ReadText(dir.file("gcc.err")).empty()) {
    ADD_FAILURE() << "gcc " << source << ": " << ReadText(dir.file("gcc.err"));
    return {};
  }
  WriteText(dir.file("dump.c"), "#include <stdio.h>\nextern " + declaration + ";\nint main(void) { fwrite(" +
                                    name + ", 1, sizeof " + name + ", stdout); return 0; }\n");
  if (RunProgram({"gcc", "-o", dir.file("dump"), dir.file("dump.c"), object}, "/dev/null", dir.file("gcc.err")) != 0) {
    ADD_FAILURE() << "gcc dump.c: " << ReadText(dir.file("gcc.err"));
    return {};
  }
  RunProgram({dir.file("dump")}, dir.file("dump.out"));
  return ReadBytes(dir.file("dump.out"));
}

// The reference fonts, sorted by name.
inline std::vector<std::string> SharedFontNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(SharedData("fonts")))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace tessarin::testing
