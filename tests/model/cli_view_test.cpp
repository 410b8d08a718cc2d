// tessarin-cli export-view against the editor: the raw file is what "Save View" writes as
// .dat, the picture is the view as the editor shows it after "Load View", cut to the columns
// in use, and the Atari program is what the editor exports.
#include <gtest/gtest.h>

#include "cli_support.h"
#include "picture/PictureFile.h"
#include "started_editor.h"

namespace tessarin {
namespace {

using namespace tessarin::testing;

struct Editor {
  // Must stay ahead of form, which is constructed with a reference to it; members are initialised
  // in the order of their declaration.
  ScriptedPlatform platform;
  TMainForm form{platform};

  Editor(const TempDir&, const std::string& view) {
    form.FormCreate({});
    platform.files.push_back(view);
    platform.answers.push_back(MsgResult::Yes);  // the view file's fonts
    form.b_lviewClick();
  }
  std::vector<unsigned char> savedDat(const TempDir& dir) {
    platform.files.push_back(dir.file("editor.dat"));
    form.b_sviewClick();
    return ReadBytes(dir.file("editor.dat"));
  }
};

TEST(ExportViewCli, WritesTheEditorsRawFileAndPicture) {
  TempDir dir;
  std::vector<unsigned char> cells(kViewCells);
  for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = static_cast<unsigned char>(i * 37 + 5);
  std::string lines;
  for (int y = 0; y < kViewLines; ++y) lines += y % 3 == 0 ? "01" : "00";
  const std::string wide =
      WriteViewFile(dir, "wide.atrview", {.graphics12 = true, .cells = cells, .lines = lines, .fortyBytes = "1"});
  const std::string narrow = WriteViewFile(dir, "narrow.atrview", {.graphics12 = false, .cells = cells, .lines = lines});
  for (const std::string& view : {SharedData("views/mp_title-vic20.vf2"), wide, narrow}) {
    SCOPED_TRACE(view);
    Editor editor(dir, view);
    for (const std::string& text : editor.platform.messageTexts())
      ASSERT_EQ(text, "Would you like to load fonts embedded in this view file?");
    const int columns = editor.form.GetActualViewWidth();

    ASSERT_EQ(RunCli(dir, {"export-view", "--format", "dat", view, dir.file("cli.dat")}).status, 0);
    const std::vector<unsigned char> dat = editor.savedDat(dir);
    ASSERT_EQ(dat.size(), static_cast<std::size_t>(26 * columns));
    EXPECT_EQ(ReadBytes(dir.file("cli.dat")), dat);

    const CliRun run = RunCli(dir, {"export-view", "--format", "png", view, dir.file("view.png")});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<unsigned char> png = ReadBytes(dir.file("view.png"));
    const PictureRead picture = ReadPicture(std::vector<std::uint8_t>(png.begin(), png.end()), 640, 416);
    ASSERT_TRUE(picture.ok) << picture.error;
    ASSERT_EQ(picture.picture.width(), 16 * columns);
    ASSERT_EQ(picture.picture.height(), 416);
    EXPECT_TRUE(SamePixels(picture.picture, 0, 0, editor.form.i_view.Picture, 0, 0, 16 * columns, 416));

    // The Atari program is the one the editor's "Export view as program…" writes.
    ASSERT_EQ(RunCli(dir, {"export-view", "--format", "xex", view, dir.file("cli.xex")}).status, 0);
    editor.platform.files.push_back(dir.file("editor.xex"));
    editor.form.Export_viewProgramExecute();
    EXPECT_EQ(ReadBytes(dir.file("cli.xex")), ReadBytes(dir.file("editor.xex")));
  }
}

TEST(ExportViewCli, ReadsRawFilesByTheirLengthOrTheColumnsGiven) {
  TempDir dir;
  std::vector<unsigned char> codes(1040);
  // Codes repeat only after 251 cells, which is no multiple of 32 or 40, so a skipped or shifted
  // line changes the result. Cell 832 holds 79, so real codes cannot pass for the zeros of the
  // padding.
  for (std::size_t i = 0; i < codes.size(); ++i) codes[i] = static_cast<unsigned char>(i % 251);
  WriteBytes(dir.file("wide.dat"), codes);
  // 832 bytes are 26 lines of 32. The capital extension must be recognised too.
  WriteBytes(dir.file("narrow.DAT"), {codes.begin(), codes.begin() + 832});
  struct Case {
    std::string view;
    std::vector<std::string> options;
    std::vector<unsigned char> expected;
  };
  const Case cases[] = {
      {dir.file("wide.dat"), {}, codes},
      {dir.file("narrow.DAT"), {}, {codes.begin(), codes.begin() + 832}},
      // 32 columns of a longer file: its first 832 bytes, as the editor reads it with 32.
      {dir.file("wide.dat"), {"--columns", "32"}, {codes.begin(), codes.begin() + 832}},
      // 40 columns of a short file: the codes it has, then code 0.
      {dir.file("narrow.DAT"), {"--columns=40"}, [&] {
         std::vector<unsigned char> v(1040, 0);
         std::copy_n(codes.begin(), 832, v.begin());
         return v;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view + " " + (c.options.empty() ? "" : c.options.back()));
    std::vector<std::string> args = {"export-view", "--format", "dat"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    // The view and the output follow the options as the two operands.
    args.insert(args.end(), {c.view, dir.file("out.dat")});
    const CliRun run = RunCli(dir, args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadBytes(dir.file("out.dat")), c.expected);
  }
}

}  // namespace
}  // namespace tessarin
