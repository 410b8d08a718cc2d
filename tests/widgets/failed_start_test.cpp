// A start whose step fails shows its message and then the window a default start shows:
// the palette, the fonts, the view and the strip drawn, the Save buttons there.
#include <QImage>

#include "MainWindowFixture.h"
#include "base/FileIO.h"

namespace tessarin::testing {
namespace {

TEST_F(MainWindowTest, AFailedStartShowsTheDefaultWindow) {
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    int writeFailure;
  };
  const Case cases[] = {
      {"a font argument that does not exist", {"nothere.fnt"}, 0},
      {"a view file argument without cells", {"nochars.atrview"}, 0},
      {"a folder that may not be written", {}, EROFS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir folder;
    WriteText("nochars.atrview", "{\"version\":\"2007\"}");
    ScriptedPlatform p;
    TMainForm failed(p);
    SetInjectedWriteFailure(c.writeFailure);
    failed.FormCreate(c.arguments);
    SetInjectedWriteFailure(0);
    ASSERT_EQ(p.messages.size(), 1u);
    MainWindow shown(failed, qt);
    shown.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
    for (const char* image : {"I_fn", "i_view", "i_ch", "i_col", "i_chset", "Ic1", "Ic2", "i_actcol"}) {
      const QImage got = shown.findChild<QWidget*>(image)->grab().toImage();
      const QImage want = widget(image)->grab().toImage();
      EXPECT_TRUE(got == want) << image << " differs from a default start's";
    }
    for (const char* button : {"b_save1", "b_save2"}) EXPECT_TRUE(shown.findChild<QWidget*>(button)->isVisible()) << button;
  }
}

}  // namespace
}  // namespace tessarin::testing
