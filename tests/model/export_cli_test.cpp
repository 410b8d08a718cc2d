// tessarin-cli against the dialog: the same input, font, type and data type give the same
// file; wrong command lines and bad input give one line on standard error and a failure.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <random>
#include <set>
#include <sstream>

#include "formats/ExportFormats.h"
#include "formats/PaletteFile.h"
#include "export/TExportWindowForm.h"
#include "fontexport/FontExports.h"
#include "DosFiles.h"
#include "cli_support.h"
#include "ordinary_user.h"

namespace tessarin {
namespace {

using namespace tessarin::testing;

// Every format of the one table the dialog and the tool list, in decimal and, where it
// takes the choice, in hexadecimal; a label where it takes one.
struct FormatCase {
  // The name as --format takes it. An empty label below means that the format takes none, and the
  // option is then left out.
  std::string name;
  int type;  // the dialog's item
  bool hex;
  std::string label;
};
// Builds the cases by walking the table, so a format added there is tested without a change here,
// apart from the fixed count that the caller asserts.
std::vector<FormatCase> AllFormats() {
  std::vector<FormatCase> cases;
  int type = 0;
  for (const FontExportFormat& format : FontExportFormats()) {
    const std::string label = format.label ? "glyphs" : "";
    // Decimal is added for each format and hexadecimal only where the format offers it. Nine
    // formats give 14 cases, so five of them take the choice.
    for (const bool hex : {false, true})
      if (!hex || format.takesHex) cases.push_back({std::string(format.name), type, hex, label});
    // Counts formats and not cases, so that the decimal and hexadecimal case of one format share
    // the dialog's item.
    ++type;
  }
  return cases;
}

// What the dialog's "Save as..." writes for a main window set up by `load`.
std::vector<unsigned char> DialogExport(const TempDir& dir, const std::function<void(TMainForm&)>& load,
                                        int font, int type, bool hex, const std::string& label = "") {
  // Each call makes a form of its own, so nothing of an earlier input, such as its mode, colours
  // or fonts, can reach the next expected file.
  ScriptedPlatform platform;
  TMainForm form(platform);
  form.document.setPalette(EmbeddedPalette());
  form.default_pal();
  load(form);
  // Must come after the load and before the export. The picture formats are made from the font
  // map, which has to show the loaded fonts, mode and colours.
  form.RedrawSet();
  TExportWindowForm dialog(form.document, form.I_fn.Picture, platform);
  // Each control is set and then its change handler is called, as happens when a user makes a
  // choice. The type is chosen before the data type and the label, which depend on it.
  dialog.ComboBoxFontNumber.ItemIndex = font;
  dialog.ComboBoxFontNumberChange();
  dialog.ComboBoxExportType.ItemIndex = type;
  dialog.ComboBoxExportTypeChange();
  dialog.ComboBoxDataType.ItemIndex = hex ? 1 : 0;
  dialog.ComboBoxDataTypeChange();
  if (!label.empty()) {
    dialog.EditLabel.Text = label;
    dialog.EditLabelChange();
  }
  const std::string name = dir.file("dialog.out");
  // The same name serves every case. Without the removal, an export that wrote nothing would
  // return the file of the case before.
  std::filesystem::remove(name);
  // The scripted platform hands this name out when the dialog asks where to save, so it has to be
  // queued before the click.
  platform.files.push_back(name);
  dialog.Button_ExportClick();
  EXPECT_TRUE(platform.messages.empty());
  return ReadBytes(name);
}

// A view file in Graphics 12 with colours of its own, holding the two test fonts.
std::string WriteSceneView(const TempDir& dir, bool graphics12 = true) {
  // The name is the same for both modes, so a second call in one folder replaces the first view
  // file. A test has to finish with one before it writes the other. The capital extension also
  // checks that its case does not matter.
  return WriteViewFile(dir, "scene.ATRVIEW", {.graphics12 = graphics12});
}

TEST(ExportCli, WritesWhatTheDialogWritesForEveryFormat) {
  TempDir dir;
  std::vector<unsigned char> both = ReadBytes(SharedData(kExportFont1));
  // Font 2 has to begin exactly kFontBytes into a file of two fonts, so the first font is brought
  // to that length whatever the size of its file.
  both.resize(kFontBytes);
  const std::vector<unsigned char> second = ReadBytes(SharedData(kExportFont2));
  both.insert(both.end(), second.begin(), second.begin() + kFontBytes);
  WriteBytes(dir.file("pair.fn2"), both);
  const std::string view = WriteSceneView(dir);
  const std::string single = SharedData(kExportFont2);

  struct Input {
    std::string path;
    int font;
    std::function<void(TMainForm&)> load;
  };
  // The font is counted from 0 as in the dialog, so the pair with 1 exports its second font, which
  // the tool calls --font 2. The loaders return nothing, which the ASSERT macros inside them
  // require.
  const Input inputs[] = {
      {single, 0, [&](TMainForm& f) { ASSERT_TRUE(f.Load_font(single, 0)); }},
      {dir.file("pair.fn2"), 1, [&](TMainForm& f) { ASSERT_TRUE(f.Load_font(dir.file("pair.fn2"), 2)); }},
      {view, 0, [&](TMainForm& f) { ASSERT_EQ(f.LoadViewFile(view, true), TMainForm::ViewLoad::Done); }},
  };
  const std::vector<FormatCase> formats = AllFormats();
  // Fixes the number of cases, so that a format or a hexadecimal choice lost from the table is
  // noticed instead of quietly being left untested.
  ASSERT_EQ(formats.size(), 14u);
  for (const Input& in : inputs) {
    for (const FormatCase& c : formats) {
      SCOPED_TRACE(in.path + " " + c.name + (c.hex ? " hex" : ""));
      const std::vector<unsigned char> expected = DialogExport(dir, in.load, in.font, c.type, c.hex, c.label);
      // An empty expectation is refused first, because it would equal an empty result and hide a
      // failure on both sides.
      ASSERT_FALSE(expected.empty());
      std::vector<std::string> args = {"export", "--format", c.name};
      // Options are added only where they depart from the default, so the runs without them also
      // check that the tool defaults to decimal and to font 1.
      if (c.hex) args.push_back("--hex");
      if (!c.label.empty()) args.insert(args.end(), {"--label", c.label});
      if (in.font == 1) args.insert(args.end(), {"--font", "2"});
      // The output's extension belongs to no format, so the kind of file can come only from
      // --format.
      args.insert(args.end(), {in.path, dir.file("cli.result")});
      const CliRun run = RunCli(dir, args);
      ASSERT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.err, "");
      EXPECT_EQ(ReadBytes(dir.file("cli.result")), expected);
    }
  }
}

TEST(ExportCli, TakesTheModeAndColoursOfAViewFileAndANamedPalette) {
  TempDir dir;
  // The view file's picture is the font map of its mode and registers.
  ExportScene scene(ColorMode::Graphics12);
  // These have to be the colours that the view file holds, since the tool reads its registers from
  // there and this scene is set by hand.
  scene.form->document.setRegisters({0x0A, 0x74, 0x1E, 0x3C, 0x84, 0x56});
  scene.form->RedrawSet();
  ASSERT_EQ(RunCli(dir, {"export", "--format", "bmp", "--font=2", WriteSceneView(dir), dir.file("v.bmp")}).status, 0);
  // The font counts from 0 here, so 1 stands for the --font=2 of the run above.
  const std::vector<std::uint8_t> expected = FontBitmapFile(scene.form->I_fn.Picture, 1);
  EXPECT_EQ(ReadBytes(dir.file("v.bmp")), (std::vector<unsigned char>(expected.begin(), expected.end())));

  // In Graphics 0 the set pixels show LUM in BAK's hue, as the editor shows the view's
  // fonts after loading it.
  const std::string view0 = WriteSceneView(dir, false);
  ASSERT_EQ(RunCli(dir, {"export", "--format", "bmp", view0, dir.file("v0.bmp")}).status, 0);
  ScriptedPlatform platform;
  TMainForm editor(platform);
  editor.document.setPalette(EmbeddedPalette());
  // The file name and the answer to the question are queued before the click, because the load
  // asks for both while it runs.
  platform.files.push_back(view0);
  platform.answers.push_back(MsgResult::Yes);
  editor.b_lviewClick();
  // The high digit comes from BAK and the low one from LUM: with 0x74 and 0x0A the result is 0x7A.
  // Were this not so, the editor's picture would be no proof of the rule.
  ASSERT_EQ(editor.document.cpal()[0], 0x7A);
  const std::vector<std::uint8_t> shown = FontBitmapFile(editor.I_fn.Picture, 0);
  EXPECT_EQ(ReadBytes(dir.file("v0.bmp")), (std::vector<unsigned char>(shown.begin(), shown.end())));

  // A palette file changes the picture's colours and nothing else.
  const std::string paletteFile = SharedData("palettes/atari800-Real.act");
  const CliRun run = RunCli(dir, {"export", "--palette", paletteFile, "--format", "bmp",
                                  SharedData(kExportFont1), dir.file("p.bmp")});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<unsigned char> withPalette = DialogExport(
      dir,
      [&](TMainForm& f) {
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(ReadPrefix(paletteFile, kPaletteFileBytes, bytes));
        // This replaces the embedded palette that DialogExport has set. The map is redrawn only
        // after this function returns, so the new colours do reach the picture.
        f.document.setPalette(ReadPaletteFile(bytes, f.document.palette()).palette);
        ASSERT_TRUE(f.Load_font(SharedData(kExportFont1), 0));
      },
      0, kExportImageBmp, false);
  EXPECT_EQ(ReadBytes(dir.file("p.bmp")), withPalette);
  ASSERT_EQ(RunCli(dir, {"export", "--format", "bmp", SharedData(kExportFont1), dir.file("d.bmp")}).status, 0);
  // The same font without --palette must give another file. Otherwise the match above would hold
  // even if the option were ignored.
  EXPECT_NE(ReadBytes(dir.file("d.bmp")), withPalette);
}

// The dialog's items and the tool's formats are the lines of one table, in its order.
TEST(ExportCli, ListsTheFormatsOfTheDialog) {
  TempDir dir;
  const CliRun help = RunCli(dir, {"--help"});
  ASSERT_EQ(help.status, 0);
  std::vector<std::string> listed;
  // Starts at the export section, because the help describes further commands. If the heading is
  // not there, substr throws and the test fails.
  std::istringstream lines(help.out.substr(help.out.find("\nexport: ")));
  bool inFormats = false;
  for (std::string line; std::getline(lines, line);) {
    // The first format follows "--format FORMAT", each further one stands on its own line;
    // the export command's come first.
    if (line.starts_with("  --format FORMAT  ")) {
      inFormats = true;
    } else if (!inFormats || !line.starts_with(std::string(19, ' '))) {
      // The first line that is not indented by 19 columns ends the list. Stopping there keeps out
      // the formats of the commands described after export.
      if (inFormats) break;
      continue;
    }
    // "  --format FORMAT  " is 19 characters long, so the names on the first line and on the
    // further lines begin in the same column.
    const std::string entry = line.substr(19);
    listed.push_back(entry.substr(0, entry.find(' ')));
  }
  ExportScene scene;
  const TExportWindowForm dialog(scene.form->document, scene.form->I_fn.Picture, scene.platform);
  std::vector<std::string> names, items;
  for (const FontExportFormat& format : FontExportFormats()) {
    names.emplace_back(format.name);
    items.emplace_back(format.dialogLabel);
  }
  EXPECT_EQ(listed, names);
  EXPECT_EQ(dialog.ComboBoxExportType.Items, items);
  // The order is written out once more because a reordered table would still agree with itself in
  // the two checks above.
  EXPECT_EQ(listed, (std::vector<std::string>{"bmp", "assembler", "action", "basic", "fastbasic", "mads", "ca65", "c",
                                              "png"}));
}

TEST(ExportCli, ExplainsItsUsage) {
  TempDir dir;
  // A usage that was asked for is a success: it goes to standard output and standard error stays
  // empty, unlike the refusals below.
  for (const char* help : {"--help", "-h"}) {
    const CliRun run = RunCli(dir, {help});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.starts_with("Usage: tessarin-cli export --format FORMAT")) << run.out;
    EXPECT_NE(run.out.find("fastbasic"), std::string::npos);
    EXPECT_EQ(run.err, "");
  }
  EXPECT_EQ(RunCli(dir, {"export", "--help"}).status, 0);
}

TEST(ExportCli, RefusesBadCommandLinesAndBadInputWithOneLine) {
  TempDir dir;
  const std::string font = SharedData(kExportFont1);
  // Each of these is a little or a lot too short: a font needs 1024 bytes, a file of two fonts
  // 2048 and a palette 768. The messages name both the size found and the size needed.
  WriteBytes(dir.file("short.fnt"), std::vector<unsigned char>(1000, 0x55));
  WriteBytes(dir.file("half.fn2"), std::vector<unsigned char>(1024, 0x55));
  WriteBytes(dir.file("short.act"), std::vector<unsigned char>(700, 0x10));
  WriteText(dir.file("broken.atrview"), "{\"version\":\"2007\",\"chars\":\"00\"}");
  WriteText(dir.file("garbage.atrview"), "\x01\x02 not json");
  WriteText(dir.file("old.atrview"), "{\"version\":\"1800\"}");
  WriteBytes(dir.file("font.chr"), ReadBytes(font));
  WriteBytes(dir.file("font.fnt"), ReadBytes(font));
  // The links give one file a second name with another extension. The tool has to see that OUTPUT
  // is the file being read even though the two names differ.
  std::filesystem::create_symlink(dir.file("font.fnt"), dir.file("link.txt"));
  std::filesystem::create_directory(dir.file("folder.fnt"));
  const std::vector<unsigned char> colours = ReadBytes(SharedData("palettes/atari800-Real.act"));
  WriteBytes(dir.file("colours.act"), colours);
  std::filesystem::create_symlink(dir.file("colours.act"), dir.file("link.bmp"));
  const std::string out = dir.file("out.txt");
  // Status 2 is for a command line that is wrong in itself, and 1 for input or output that fails.
  // The basic format with a palette that is too short gives 2, so the options are judged before
  // the palette is read. Asking for font 2 of a one-font file gives 1, as only the file can tell.
  const RefusalCase cases[] = {
      {{}, 2, "no command given"},
      {{"paint", font, out}, 2, "unknown command 'paint'"},
      {{"export", font, out}, 2, "no --format given"},
      {{"export", "--format", "gif", font, out}, 2, "unknown format 'gif'"},
      {{"export", "--format"}, 2, "--format needs a value"},
      {{"export", "--format", "basic", "--hex", font, out}, 2, "--hex is offered for"},
      {{"export", "--format", "bmp", "--hex", font, out}, 2, "--hex is offered for"},
      {{"export", "--format", "basic", "--palette", dir.file("short.act"), font, out}, 2, "--palette is for the bmp"},
      {{"export", "--format", "basic", dir.file("font.fnt"), dir.file("font.fnt")}, 2, "OUTPUT is the INPUT file"},
      {{"export", "--format", "mads", dir.file("font.fnt"), dir.file("link.txt")}, 2, "OUTPUT is the INPUT file"},
      {{"export", "--format", "bmp", "--palette", dir.file("colours.act"), font, dir.file("colours.act")}, 2,
       "OUTPUT is the --palette file"},
      {{"export", "--format", "bmp", "--palette", dir.file("colours.act"), font, dir.file("link.bmp")}, 2,
       "OUTPUT is the --palette file"},
      {{"export", "--format", "mads", "--font", "3", font, out}, 2, "--font must be 1 or 2"},
      {{"export", "--format", "mads", "--font", "1", "--font", "2", font, out}, 2, "--font given twice"},
      {{"export", "--format", "mads", "--colour", font, out}, 2, "unknown option '--colour'"},
      {{"export", "--format", "mads", font}, 2, "expected INPUT and OUTPUT"},
      {{"export", "--format", "mads", font, out, out}, 2, "expected INPUT and OUTPUT"},
      {{"export", "--format", "mads", dir.file("missing.fnt"), out}, 1, "No such file or directory"},
      {{"export", "--format", "mads", dir.file("folder.fnt"), out}, 1, "Is a directory"},
      {{"export", "--format", "mads", dir.file("short.fnt"), out}, 1, "Not enough data in provided file! (1000 of 1024 bytes)"},
      {{"export", "--format", "mads", dir.file("half.fn2"), out}, 1, "Not enough data in provided file! (1024 of 2048 bytes)"},
      {{"export", "--format", "mads", "--font", "2", font, out}, 1, "holds font 1 only"},
      {{"export", "--format", "mads", "--font", "2", dir.file("font.chr"), out}, 1, "holds font 1 only"},
      {{"export", "--format", "mads", SharedData("views/mp_title-vic20.vf2"), out}, 1,
       "INPUT is a vf2 view, which holds no font"},
      {{"export", "--format", "mads", dir.file("colours.act"), out}, 1, "INPUT is a palette, which holds no font"},
      {{"export", "--format", "bmp", "--palette", dir.file("short.act"), font, out}, 1, "Palette load error (700 of 768 bytes)"},
      {{"export", "--format", "bmp", "--palette", dir.file("none.act"), font, out}, 1, "No such file or directory"},
      {{"export", "--format", "mads", dir.file("broken.atrview"), out}, 1, "broken.atrview: Viewfile broken: Value 'lines' not found"},
      {{"export", "--format", "mads", dir.file("garbage.atrview"), out}, 1, "garbage.atrview: Viewfile broken"},
      {{"export", "--format", "mads", dir.file("old.atrview"), out}, 1, "old.atrview: view file not loaded"},
      {{"export", "--format", "mads", font, dir.file("no/folder/out.txt")}, 1, "No such file or directory"},
  };
  ExpectRefusals(dir, cases, out);
  // The refused exports left the font and the palette they named as they were.
  EXPECT_EQ(ReadBytes(dir.file("font.fnt")), ReadBytes(font));
  // A run that opened OUTPUT for writing before comparing it with the palette would have emptied
  // this file.
  EXPECT_EQ(ReadBytes(dir.file("colours.act")), colours);
}

// A name from the command line cannot break the error line or reach the terminal as a
// control sequence; names in other scripts stay readable.
TEST(ExportCli, NamesInMessagesShowControlCharactersEscaped) {
  TempDir dir;
  struct Case {
    std::string name;
    const char* shown;
  };
  // Control characters, including the two-byte form of U+009B, and bytes that are not valid UTF-8
  // are escaped, while accented letters, the dash and the emoji pass as they are. A backslash is
  // doubled so that a name holding one cannot look like an escape. The literal is split after \x9B
  // because the c that follows would be read as another hexadecimal digit.
  const Case cases[] = {
      {"two\nlines.fnt", "two\\nlines.fnt"},
      {"tab\tand\x1B[31mred.fnt", "tab\\tand\\x1B[31mred.fnt"},
      {"back\\slash\x7F.fnt", "back\\\\slash\\x7F.fnt"},
      {"c1\xC2\x9B" "csi\xFF" "latin.fnt", "c1\\xC2\\x9Bcsi\\xFFlatin.fnt"},
      {"caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x98\x80.fnt", "caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x98\x80.fnt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    // No file of this name is created, so the run is bound to fail and to quote the name in its
    // message.
    const CliRun missing = RunCli(dir, {"export", "--format", "mads", dir.file(c.name), dir.file("out.s")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "tessarin-cli: Cannot open file \"" + dir.file(c.shown) + "\". No such file or directory.\n");
    // The same name as a format takes another way to the error line, which has to escape it as
    // well.
    const CliRun option = RunCli(dir, {"export", "--format", c.name});
    EXPECT_EQ(option.err, "tessarin-cli: unknown format '" + std::string(c.shown) + "' (see tessarin-cli --help)\n");
  }
}

TEST(ExportCli, AUsageThatCannotBeWrittenIsAFailure) {
  TempDir dir;
  // Every write to /dev/full fails for want of space. Output may be buffered, so the failure can
  // show as late as the flush, and the tool must still report it in its status.
  EXPECT_EQ(RunProgram({TESSARIN_CLI, "--help"}, "/dev/full", dir.file("err")), 1);
  EXPECT_EQ(ReadText(dir.file("err")), "tessarin-cli: cannot write to standard output: No space left on device\n");
}

// A rename needs only the folder's permission: an OUTPUT of mode 0444 in the user's own
// folder is protected on purpose.
TEST(ExportCli, AWriteProtectedOutputIsRefused) {
  // Permission bits do not stop root, so under root the tool is run as an ordinary user with the
  // number 1600. Otherwise the current user will do.
  const Identity user = ::geteuid() == 0 ? Identity{1600, 1600, {}} : Identity{::geteuid(), ::getegid(), {}};
  if (const std::string why = CannotActAs(user, TESSARIN_CLI); !why.empty()) GTEST_SKIP() << why;
  TempDir dir;
  const std::string folder = FolderFor(dir, "mine", user.uid, user.gid, 0755);
  const std::string input = folder + "/font.fnt", output = folder + "/font.s";
  WriteBytes(input, ReadBytes(SharedData(kExportFont1)));
  WriteText(output, "old");
  // The test process created the file, and under root it would belong to root. The rule concerns a
  // file of the user's own, so the owner is changed before write permission is taken away.
  ASSERT_EQ(::chown(output.c_str(), user.uid, user.gid), 0);
  ::chmod(output.c_str(), 0444);
  EXPECT_EQ(RunAs(user, {TESSARIN_CLI, "export", "--format", "mads", input, output}, "/dev/null", dir.file("err")), 1);
  EXPECT_EQ(ReadText(dir.file("err")), "tessarin-cli: Cannot create file \"" + output + "\". Permission denied.\n");
  EXPECT_EQ(ReadText(output), "old");
  // Just the input and the old output: the refused run has left no temporary file in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2);
}

// Exports killed at any moment leave no file behind once the next export of the same
// OUTPUT is done.
TEST(ExportCli, ExportsKilledAtRandomLeaveNothingBehindTheNextExport) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("out"));
  const std::string output = dir.file("out/font.bmp");
  const std::vector<std::string> argv = {TESSARIN_CLI, "export", "--format", "bmp", SharedData(kExportFont1), output};
  std::vector<char*> args;
  // The pointers lead into the strings of argv, which must therefore outlive every spawn. The list
  // ends with a null pointer, as posix_spawn requires.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::mt19937 random(14);
  // Each child is killed after 0 to 15 milliseconds, so the runs are cut off at different stages.
  // One that has finished by then still holds its process number until waitpid, so the signal
  // cannot hit another process.
  for (int run = 0; run < 100; ++run) {
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ), 0);
    ::usleep(std::uniform_int_distribution<useconds_t>(0, 15000)(random));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
  // This one is allowed to finish. It has to write its own file and also clear away what the
  // killed runs left in the folder.
  ASSERT_EQ(RunCli(dir, {"export", "--format", "bmp", SharedData(kExportFont1), output}).status, 0);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.file("out"))) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"font.bmp"});
}

// After the rename the folder is flushed too, so the new name survives a power loss.
TEST(ExportCli, TheFolderIsFlushedAfterTheRename) {
  TempDir dir;
  const std::string folder = dir.file("out");
  std::filesystem::create_directory(folder);
  const std::string trace = dir.file("trace");
  // Only the calls that open, rename or flush are recorded, one to a line in the order they were
  // made, and that order is what the loop below relies on.
  const int status = RunProgram({"strace", "-o", trace, "-e", "trace=openat,open,rename,renameat,renameat2,fsync,fdatasync",
                                 TESSARIN_CLI, "export", "--format", "mads", SharedData(kExportFont1), folder + "/font.s"});
  if (status != 0) GTEST_SKIP() << "strace cannot trace here (exit status " << status << ")";
  std::istringstream lines(ReadText(trace));
  bool renamed = false, flushed = false;
  std::set<std::string> folderFds;
  for (std::string line; std::getline(lines, line);) {
    // The closing parenthesis after the name makes it the last argument, which is the target of
    // the rename. A line that names it as the source does not match.
    if (line.find("rename") != std::string::npos && line.find("\"" + folder + "/font.s\")") != std::string::npos &&
        line.ends_with("= 0"))
      renamed = true;
    const auto result = line.rfind(" = ");
    // Only a folder opened after the rename is taken. Its descriptor is the text behind the last "
    // = ", so a line ending in "= 5" adds "5" to the set.
    if (renamed && line.starts_with("open") && line.find("O_DIRECTORY") != std::string::npos &&
        (line.find("\"" + folder + "/\"") != std::string::npos || line.find("\"" + folder + "\"") != std::string::npos))
      folderFds.insert(line.substr(result + 3));
    // The descriptor stands between "fsync(", which is six characters, and the parenthesis.
    // Comparing it with the set tells the folder's flush from that of the exported file, and "= 0"
    // demands that it succeeded.
    if (line.starts_with("fsync(") && line.ends_with("= 0") && folderFds.count(line.substr(6, line.find(')') - 6)))
      flushed = true;
  }
  EXPECT_TRUE(renamed) << ReadText(trace);
  EXPECT_TRUE(flushed) << ReadText(trace);
}

TEST(ExportCli, ReadsInputKindsInAnyCaseAndKeepsTheOldOutputOnFailure) {
  TempDir dir;
  WriteBytes(dir.file("UPPER.FNT"), ReadBytes(SharedData(kExportFont1)));
  ASSERT_EQ(RunCli(dir, {"export", "--format=action", "--hex", dir.file("UPPER.FNT"), dir.file("a.txt")}).status, 0);
  // Starts zeroed, and FillFont then puts one font into the place given by its index, 0 or 1. The
  // expected text is made from these bytes without the tool.
  FontMemory ft{};
  FillFont(ft, 0, kExportFont1);
  EXPECT_TRUE(ReadText(dir.file("a.txt")) == FontExportText(FontBytes(ft, 0), kExportAction, true));
  // Any other name is a font, as the editor loads it into font 1.
  ASSERT_EQ(RunCli(dir, {"export", "--format=mads", SharedData("fonts/mp_atari.chr"), dir.file("b.txt")}).status, 0);
  FillFont(ft, 0, "fonts/mp_atari.chr");
  EXPECT_TRUE(ReadText(dir.file("b.txt")) == FontExportText(FontBytes(ft, 0), kExportMadsDta, false));

  // An Atari DOS font file is the font after its header, whatever its name; one of both
  // fonts gives font 2 too.
  const std::vector<unsigned char> big = ReadBytes(SharedData("fonts/eba_BIG1.FNT"));
  // The header is the first six bytes. Without it the file goes down the plain font path, and both
  // exports have to agree.
  WriteBytes(dir.file("headless.fnt"), std::vector<unsigned char>(big.begin() + 6, big.end()));
  ASSERT_EQ(RunCli(dir, {"export", "--format=c", SharedData("fonts/eba_BIG1.FNT"), dir.file("dos.c")}).status, 0);
  ASSERT_EQ(RunCli(dir, {"export", "--format=c", dir.file("headless.fnt"), dir.file("raw.c")}).status, 0);
  EXPECT_EQ(ReadText(dir.file("dos.c")), ReadText(dir.file("raw.c")));
  // Font 1 is still in place from the step above, so the memory now holds both fonts for the file
  // written next.
  FillFont(ft, 1, kExportFont2);
  WriteBytes(dir.file("pair.bin"), DosFile(std::vector<unsigned char>(ft.begin(), ft.end()), {}, 0x4000));
  const CliRun second = RunCli(dir, {"export", "--format=mads", "--font=2", dir.file("pair.bin"), dir.file("c.txt")});
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_TRUE(ReadText(dir.file("c.txt")) == FontExportText(FontBytes(ft, 1), kExportMadsDta, false));
  // The same kind of file with a single font has no second one to give, so the request fails
  // instead of exporting font 1.
  EXPECT_EQ(RunCli(dir, {"export", "--format=mads", "--font=2", SharedData("fonts/eba_BIG1.FNT"), dir.file("d.txt")})
                .status,
            1);

  // A file name that starts with a dash, after "--".
  WriteText(dir.file("-keep.txt"), "old");
  WriteBytes(dir.file("short.fnt"), std::vector<unsigned char>(10, 0));
  // Ten bytes are too few for a font, so the run fails on its input. The old output has to
  // survive, which means it may be replaced only once the export has succeeded.
  EXPECT_EQ(RunCli(dir, {"export", "--format", "mads", "--", dir.file("short.fnt"), dir.file("-keep.txt")}).status, 1);
  EXPECT_EQ(ReadText(dir.file("-keep.txt")), "old");
}

}  // namespace
}  // namespace tessarin
