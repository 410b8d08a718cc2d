// The windows show the application's icon: at each size the picture drawn for it, not
// another size scaled.
#include <QIcon>
#include <QImage>

#include "MainWindowFixture.h"

namespace tessarin::testing {
namespace {

TEST_F(MainWindowTest, TheWindowShowsTheDesktopIconDrawnForEachSize) {
  const QIcon icon = window->windowIcon();
  for (int size : {TESSARIN_ICON_SIZES}) {
    const QImage drawn =
        QImage(QStringLiteral(TESSARIN_ICONS "/%1x%1/apps/" TESSARIN_APP_ID ".png").arg(size))
            .convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(drawn.size(), QSize(size, size)) << "the committed icon of " << size;
    const QImage shown = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(shown, drawn) << size << " x " << size;
  }
}

}  // namespace
}  // namespace tessarin::testing
