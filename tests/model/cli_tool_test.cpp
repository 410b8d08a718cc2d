// tessarin-cli as a whole: it links no window model, --help lists every command, the bash
// completion offers what --help lists, and the new commands refuse wrong command lines and
// an OUTPUT that is one of their inputs, each with one line and the usage status.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

#include "Version.h"
#include "cli/CommandLine.h"
#include "cli_support.h"

namespace tessarin {
namespace {

using namespace tessarin::testing;

// The demangled symbol table of the built program stands in for the link map: a member function of
// a form class that was linked in shows up there under its full C++ name.
TEST(CliTool, LinksNoWindowModel) {
  TempDir dir;
  ASSERT_EQ(RunProgram({"nm", "-C", TESSARIN_CLI}, dir.file("nm.out")), 0);
  const std::string symbols = ReadText(dir.file("nm.out"));
  // A stripped program would give an empty list, and the search below would then pass without
  // proving anything, so a symbol that has to be there is looked for first.
  ASSERT_NE(symbols.find("tessarin::RunCommandLine"), std::string::npos) << "nm gave no symbols";
  // The trailing "::" limits the match to members of these classes; a function that merely takes a
  // tessarin::TMainForm& as a parameter does not match.
  const std::regex window("tessarin::T(MainForm|ExportWindowForm|AtariColorSelectorForm)::");
  EXPECT_FALSE(std::regex_search(symbols, window));
}

// The words of --help: each command with the formats and options its part lists.
struct HelpWords {
  std::set<std::string> formats, options;
};
// Gathers the words from two places: the synopsis of each entry of CliCommands(), then the help
// text, where a line beginning with a command's name and ": " opens its part and the lines after
// it belong to that command until the next such line.
std::map<std::string, HelpWords> WordsOfHelp(const std::string& help) {
  std::map<std::string, HelpWords> words;
  std::istringstream lines(help);
  std::string line, section;
  bool inFormats = false;
  // Both alternatives are 19 characters wide, so a format name counts only in that column. It must
  // be followed by two or more spaces and a description, which keeps out indented prose with
  // single spaces between its words.
  const std::regex formatLine(R"(^(?:  --format FORMAT  |\s{19})([a-z0-9]+)\s{2,}\S)");
  const std::regex option(R"(--[a-z][a-z0-9-]*)");
  for (const CliCommand* command : CliCommands()) {
    // The iterators below point into this string, so it has to be a named copy that outlives the
    // loop.
    const std::string synopsis(command->synopsis);
    for (auto it = std::sregex_iterator(synopsis.begin(), synopsis.end(), option); it != std::sregex_iterator(); ++it)
      words[std::string(command->name)].options.insert(it->str());
  }
  while (std::getline(lines, line)) {
    // The colon is part of the match, so "export: " cannot be taken for the start of the part on
    // export-view.
    for (const CliCommand* command : CliCommands())
      if (line.starts_with(std::string(command->name) + ": ")) words[section = command->name];
    // Text before the first command's part is skipped, since an option there could not be put down
    // to one command.
    if (section.empty()) continue;
    std::smatch m;
    // The list opens at "  --format FORMAT" and stays open only while each following line is
    // itself a format line. A description wrapped onto a second line would close it, and the
    // formats after that would be lost, so the help must keep one line for each format.
    inFormats = (line.starts_with("  --format FORMAT") || (inFormats && line.starts_with(std::string(19, ' ')))) &&
                std::regex_search(line, m, formatLine);
    if (inFormats) words[section].formats.insert(m[1]);
    // Options are taken from every line of the part, so one that is only mentioned in a sentence
    // counts as the command's own and the completion has to offer it too.
    for (auto it = std::sregex_iterator(line.begin(), line.end(), option); it != std::sregex_iterator(); ++it)
      words[section].options.insert(it->str());
  }
  return words;
}

// What the completion offers for the words, each offer whole whatever it holds; `home` is
// the folder "~" names.
std::set<std::string> Complete(const TempDir& dir, std::vector<std::string> words, const std::string& home = "/") {
  const std::string script = std::string(TESSARIN_SOURCE) + "/packaging/bash-completion/tessarin-cli";
  // The formats come from the program's own --help, found as bash finds it.
  const std::string path = std::filesystem::path(TESSARIN_CLI).parent_path().string() + ":" + std::getenv("PATH");
  // bash -c takes the script as $0 and the rest as "$@", so the words reach COMP_WORDS without
  // being parsed again. COMP_CWORD is the last of them: for export, --font and an empty word, $#
  // is 4 with the program's name, and word 3, the empty one, is completed.
  std::vector<std::string> args = {"env", "HOME=" + home, "PATH=" + path, "bash", "-c",
                                    "source \"$0\" && COMP_WORDS=(\"$@\") && COMP_CWORD=$(($# - 1)) && { _tessarin_cli; } ; "
                                    "printf '%s\\0' \"${COMPREPLY[@]}\"",
                                    script, "tessarin-cli"};
  args.insert(args.end(), words.begin(), words.end());
  // The status is that of the closing printf, so a completion function that returns nonzero
  // because it has nothing to offer does not fail the test.
  EXPECT_EQ(RunProgram(args, dir.file("complete.out"), dir.file("complete.err")), 0)
      << ReadText(dir.file("complete.err"));
  // Being a set, the result ignores the order of the offers and any repeats.
  std::set<std::string> offered;
  std::istringstream offers(ReadText(dir.file("complete.out")));
  // NUL separates the offers because a file name may hold a newline. With an empty COMPREPLY
  // printf still writes one empty item, which is dropped here.
  for (std::string offer; std::getline(offers, offer, '\0');)
    if (!offer.empty()) offered.insert(offer);
  return offered;
}

TEST(CliTool, VersionAnswersAndAFullDiskIsNoSuccess) {
  TempDir dir;
  const CliRun version = RunCli(dir, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "tessarin-cli " + std::to_string(TESSARIN_VERSION_MAJOR) + "." +
                             std::to_string(TESSARIN_VERSION_MINOR) + "." + std::to_string(TESSARIN_VERSION_PATCH) +
                             "." + std::to_string(TESSARIN_VERSION_TWEAK) + "\n");
  EXPECT_EQ(version.err, "");
  EXPECT_NE(CommandLineUsage().find("tessarin-cli --help | --version\n"), std::string::npos);
  // Writing to /dev/full fails for lack of space, so the program has to check its output before it
  // reports success. The status is 1, not the 2 of a wrong command line.
  EXPECT_EQ(RunProgram({TESSARIN_CLI, "--version"}, "/dev/full", dir.file("full.err")), 1);
  EXPECT_NE(ReadText(dir.file("full.err")).find("cannot write to standard output"), std::string::npos);
}

// The expected words come from the help text and CliCommands(), not from a list kept here, so a
// new command, format or option must reach the help and the completion together.
TEST(CliTool, HelpAndTheBashCompletionOfferEveryCommandFormatAndOption) {
  TempDir dir;
  const CliRun help = RunCli(dir, {"--help"});
  ASSERT_EQ(help.status, 0);
  const std::map<std::string, HelpWords> words = WordsOfHelp(help.out);
  std::set<std::string> commands = {"--help", "--version"};
  for (const CliCommand* command : CliCommands()) {
    const std::string name(command->name);
    commands.insert(name);
    EXPECT_NE(help.out.find("tessarin-cli " + name + " "), std::string::npos) << name;
    ASSERT_TRUE(words.contains(name)) << "--help has no part for " << name;
    SCOPED_TRACE(name);
    const HelpWords& listed = words.at(name);
    if (!listed.formats.empty()) EXPECT_EQ(Complete(dir, {name, "--format", ""}), listed.formats);
    std::set<std::string> options = listed.options;
    // The completion offers --help after every command, whether or not that command's part
    // mentions it; a repeat does no harm in a set.
    options.insert("--help");
    EXPECT_EQ(Complete(dir, {name, "--"}), options);
  }
  // The loop skips the format check for a command whose list was read as empty, so these two known
  // formats show that the lists were really parsed.
  EXPECT_TRUE(words.at("export").formats.contains("ca65"));
  EXPECT_TRUE(words.at("export-view").formats.contains("dat"));
  EXPECT_EQ(Complete(dir, {""}), commands);

  // Operands: files of the kinds the command reads, in any case, and folders.
  for (const char* name : {"a.fnt", "B.FN2", "c.atrview", "d.png", "e.vf2", "f.act", "g.txt", "h.PAL", "i.ATRMAP"})
    WriteText(dir.file(name), "");
  std::filesystem::create_directory(dir.file("sub"));
  const std::string at = dir.path().string() + "/";
  const auto under = [&](std::initializer_list<const char*> names) {
    std::set<std::string> set;
    for (const char* n : names) set.insert(at + n);
    return set;
  };
  // Of the nine files only the kinds export reads are left, with B.FN2 and i.ATRMAP matched
  // despite their capitals. The folder is offered so that the user can go on into it.
  EXPECT_EQ(Complete(dir, {"export", "--format=c", at}), under({"a.fnt", "B.FN2", "c.atrview", "i.ATRMAP", "sub"}));
  EXPECT_EQ(Complete(dir, {"export-map", "--format", "bin", at}), under({"i.ATRMAP", "sub"}));
  EXPECT_EQ(Complete(dir, {"export-map", "--as", ""}), (std::set<std::string>{"cells", "tiles"}));
  EXPECT_EQ(Complete(dir, {"export-view", "--format", "png", "--palette", at}), under({"f.act", "h.PAL", "sub"}));
  EXPECT_EQ(Complete(dir, {"import", "--from", "png", at}), under({"d.png", "sub"}));
  EXPECT_EQ(Complete(dir, {"import", "--view", at}), under({"c.atrview", "e.vf2", "sub"}));
  EXPECT_EQ(Complete(dir, {"convert", "--tile", "2"}), std::set<std::string>{"2x2"});
  EXPECT_EQ(Complete(dir, {"convert", "--tile", "2x2", at}), under({"d.png", "sub"}));
  EXPECT_EQ(Complete(dir, {"export", "--font", ""}), (std::set<std::string>{"1", "2"}));
  // The typed "3" filters the two values: 32 stays, 40 goes.
  EXPECT_EQ(Complete(dir, {"export-view", "--columns", "3"}), (std::set<std::string>{"32"}));
  // info takes a single operand, so nothing is offered once it is there.
  EXPECT_EQ(Complete(dir, {"info", at + "c.atrview", at}), std::set<std::string>{});
  // The home folder is the test's own here, and the offers must keep the "~/" as typed instead of
  // the path it stands for.
  EXPECT_EQ(Complete(dir, {"export", "~/"}, at),
            (std::set<std::string>{"~/a.fnt", "~/B.FN2", "~/c.atrview", "~/i.ATRMAP", "~/sub"}));

  // The names as they are: a typed word is no pattern, and a newline is part of a name.
  const std::string odd = at + "sub/";
  // Each odd name has a neighbour that a glob would confuse it with: taken as a pattern, "[xy]"
  // would find x.fnt and y.fnt, and "*" would find all five files.
  for (const char* name : {"[xy].fnt", "x.fnt", "y.fnt", "two\nlines.fnt", "*.fnt"}) WriteText(odd + name, "");
  EXPECT_EQ(Complete(dir, {"export", odd + "["}), std::set<std::string>{odd + "[xy].fnt"});
  EXPECT_EQ(Complete(dir, {"export", odd + "[xy]"}), std::set<std::string>{odd + "[xy].fnt"});
  EXPECT_EQ(Complete(dir, {"export", odd + "*"}), std::set<std::string>{odd + "*.fnt"});
  EXPECT_EQ(Complete(dir, {"info", odd + "t"}), std::set<std::string>{odd + "two\nlines.fnt"});
}

TEST(CliTool, TheNewCommandsRefuseWrongCommandLinesWithOneLine) {
  TempDir dir;
  const std::string font = SharedData(kExportFont1);
  const std::string vf2 = SharedData("views/mp_title-vic20.vf2");
  // Empty files are enough, because the wrong command lines are refused whatever the files hold;
  // the empty scene.atrview also serves as the broken view in one of the last cases.
  WriteText(dir.file("pic.png"), "");
  WriteText(dir.file("scene.atrview"), "");
  WriteText(dir.file("screen.dat"), "");
  // The link has another name and extension but leads to pic.png, so comparing the two paths as
  // text would not reveal that OUTPUT is the input.
  std::filesystem::create_symlink(dir.file("pic.png"), dir.file("link.fnt"));
  const std::string out = dir.file("out.txt");
  // Status 2 marks a wrong command line, 1 a file that cannot be used. Each text need only be part
  // of the message. Where OUTPUT is both the picture and the palette, the message names the
  // picture.
  const RefusalCase cases[] = {
      {{"export", "--format", "ca65", "--label", "lda", font, out}, 2, "--label 'lda' is an instruction or register name"},
      {{"export", "--format", "ca65", "--label", "X", font, out}, 2, "--label 'X' is an instruction or register"},
      {{"export", "--format", "ca65", "--label", "2font", font, out}, 2, "--label '2font' must be an identifier"},
      {{"export", "--format", "c", "--label", "font data", font, out}, 2, "must be an identifier"},
      {{"export", "--format", "c", "--label", "x;system(\"rm\")", font, out}, 2, "must be an identifier"},
      {{"export", "--format", "c", "--label=", font, out}, 2, "--label '' must be an identifier"},
      {{"export", "--format", "c", "--label", "int", font, out}, 2, "--label 'int' is reserved in C"},
      {{"export", "--format", "c", "--label", "__font", font, out}, 2, "is reserved in C"},
      {{"export", "--format", "c", "--label", "near", font, out}, 2, "--label 'near' is reserved in C"},
      {{"export", "--format", "c", "--label", "memcpy", font, out}, 2,
       "--label 'memcpy' is reserved in C (a name of its standard library)"},
      {{"export", "--format", "assembler", "--label", "font", font, out}, 2, "--label is for the ca65 and c formats only"},
      {{"export", "--format", "png", "--hex", font, out}, 2, "--hex is offered for assembler, action, mads, ca65 and c only"},
      {{"export", "--format", "c", "--palette", "x.act", font, out}, 2, "--palette is for the bmp and png formats only"},
      {{"export", "--hex=yes", "--format", "c", font, out}, 2, "--hex takes no value"},
      {{"import", dir.file("pic.png"), out}, 2, "no --from given"},
      {{"import", "--from", "gif", dir.file("pic.png"), out}, 2, "unknown --from 'gif'"},
      {{"import", "--from", "png", "--view", dir.file("screen.dat"), dir.file("pic.png"), out}, 2,
       "--view needs a view file with colours"},
      {{"import", "--from", "png", dir.file("pic.png")}, 2, "expected PICTURE and OUTPUT"},
      {{"import", "--from", "png", dir.file("pic.png"), dir.file("link.fnt")}, 2, "OUTPUT is the PICTURE file"},
      {{"import", "--from", "png", "--view", dir.file("scene.atrview"), dir.file("pic.png"), dir.file("scene.atrview")},
       2, "OUTPUT is the --view file"},
      {{"import", "--from", "png", "--palette", dir.file("pic.png"), dir.file("pic.png"), dir.file("pic.png")}, 2,
       "OUTPUT is the PICTURE file"},
      {{"export-view", vf2, out}, 2, "no --format given"},
      {{"export-view", "--format", "gif", vf2, out}, 2, "unknown format 'gif'"},
      {{"export-view", "--format", "dat", "--hex", vf2, out}, 2, "--hex is offered for assembler, ca65 and c only"},
      {{"export-view", "--format", "ca65", "--palette", "x.act", vf2, out}, 2, "--palette is for the png format only"},
      {{"export-view", "--format", "c", "--label", "view[2]", vf2, out}, 2, "must be an identifier"},
      {{"export-view", "--format", "c", "--label", "puts", vf2, out}, 2, "--label 'puts' is reserved in C"},
      {{"export-view", "--format", "dat", "--columns", "36", vf2, out}, 2, "--columns must be 32 or 40, not '36'"},
      {{"export-view", "--format", "dat", dir.file("screen.dat"), dir.file("screen.dat")}, 2, "OUTPUT is the VIEW file"},
      {{"export-view", "--format", "dat", font, out}, 1, "VIEW must be an .atrview, .vf2, .vfn or .dat file"},
      {{"export-view", "--format", "png", dir.file("scene.atrview"), out}, 1, "scene.atrview: Viewfile broken"},
      {{"export-view", "--format", "png", "--palette", dir.file("none.act"), vf2, out}, 1, "No such file or directory"},
  };
  ExpectRefusals(dir, cases, out);
  // The refused commands left the files they named as they were.
  EXPECT_EQ(ReadText(dir.file("pic.png")), "");
  EXPECT_EQ(ReadText(dir.file("scene.atrview")), "");
}

}  // namespace
}  // namespace tessarin
