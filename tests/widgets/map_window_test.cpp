// The real map window beside the real main window: a top-level window of its own that
// resizes, its picture the window's size and drawn by the model only where something came
// into sight, the wheel's zoom about the pointer, the scroll bars, and the map's pixels
// unsmoothed at every scale of the screen.
#include <QScrollBar>
#include <QWheelEvent>

#include "MainWindowFixture.h"
#include "ScaledPictures.h"
#include "ui/MapWindow.h"

namespace tessarin::testing {
namespace {

class MapWindowTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    mapModel = std::make_unique<TMapForm>(*model);
    ASSERT_TRUE(model->document.editMap().newMap(300, 200, 2, 2));
    for (int y = 0; y < 200; y += 3)
      for (int x = 0; x < 300; x += 2) model->document.editMap().setCell(x, y, static_cast<Byte>(x * 7 + y));
    model->RepaintChanges();
    map = std::make_unique<MapWindow>(*mapModel, *window);
    window->setAfterSync([this] { map->syncFromModel(); });
    map->resize(700, 500);
    map->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(map.get()));
    settle();
  }
  void TearDown() override {
    window->setAfterSync({});
    map.reset();
    mapModel.reset();
  }
  QScrollBar* bar(const char* name) const { return map->findChild<QScrollBar*>(name); }

  std::unique_ptr<TMapForm> mapModel;
  std::unique_ptr<MapWindow> map;
};

TEST_F(MapWindowTest, ATopLevelWindowThatResizesAndDrawsOnlyItsOwnSize) {
  EXPECT_TRUE(map->isWindow());
  EXPECT_EQ(map->parentWidget(), nullptr) << "beside the main window, not in it";
  EXPECT_EQ(window->size(), QSize(model->ClientWidth, model->ClientHeight)) << "the main window stays as it is";
  for (const QSize size : {QSize(700, 500), QSize(1100, 800), QSize(500, 360)}) {
    map->resize(size);
    settle();
    const QSize canvas = map->canvas()->size();
    EXPECT_EQ(QSize(mapModel->i_map.Picture.width(), mapModel->i_map.Picture.height()), canvas);
    // The scroll bars span what is not in sight.
    EXPECT_EQ(bar("MapHorizontalScroll")->maximum(), mapModel->contentWidth() - canvas.width());
    EXPECT_EQ(bar("MapVerticalScroll")->maximum(), mapModel->contentHeight() - canvas.height());
    EXPECT_EQ(bar("MapHorizontalScroll")->pageStep(), canvas.width());
  }
}

TEST_F(MapWindowTest, AScrollBarStepDrawsOnlyTheCellsThatComeIntoSight) {
  mapModel->TakePixelsDrawn();
  const int cell = mapModel->cellPixels(), height = mapModel->i_map.Picture.height();
  QScrollBar* across = bar("MapHorizontalScroll");
  across->setValue(across->value() + cell);
  settle();
  EXPECT_EQ(mapModel->scrollX(), cell);
  // The cells that came into sight are drawn whole: at most two columns where the view's
  // edge cuts a cell.
  EXPECT_LE(mapModel->TakePixelsDrawn(), std::int64_t{2 * cell} * height) << "a column of cells";
  QScrollBar* down = bar("MapVerticalScroll");
  down->setValue(down->value() + 3 * cell);
  settle();
  EXPECT_LE(mapModel->TakePixelsDrawn(), std::int64_t{3 * cell + cell} * mapModel->i_map.Picture.width());
  // What the canvas shows is the model's picture.
  const QImage shot = map->canvas()->grab().toImage().scaled(map->canvas()->size());
  for (int y = 0; y < shot.height(); y += 7)
    for (int x = 0; x < shot.width(); x += 5)
      ASSERT_EQ(shot.pixel(x, y) | 0xFF000000u, mapModel->i_map.Picture.pixel(x, y)) << x << "," << y;
}

TEST_F(MapWindowTest, CtrlWheelZoomsAboutThePointerAndTheKeysZoomToo) {
  mapModel->ScrollTo(200, 100);
  const QPoint at(120, 80);
  QWheelEvent wheel(at, map->canvas()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(map->canvas(), &wheel);
  settle();
  EXPECT_EQ(mapModel->zoom(), 3);
  // Hi-res pixel (200 + 120) / 2 = 160 across stays under the pointer: 160 * 3 - 120.
  EXPECT_EQ(mapModel->scrollX(), 160 * 3 - 120);
  EXPECT_EQ(bar("MapHorizontalScroll")->value(), mapModel->scrollX());
  map->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(map.get()));
  QTest::keyClick(map.get(), Qt::Key_Minus, Qt::ControlModifier);
  settle();
  EXPECT_EQ(mapModel->zoom(), 2);
  QTest::keyClick(map.get(), Qt::Key_Equal, Qt::ControlModifier);
  settle();
  EXPECT_EQ(mapModel->zoom(), 3);
}

// Run at scales 1.5, 2 and 3 as well: the map's cells stay blocks of their exact colours.
TEST_F(MapWindowTest, ShowsTheMapsPixelsUnsmoothed) {
  mapModel->ZoomAt(3, 0, 0);
  map->canvas()->clearFocus();  // no keyboard cursor over the cells
  model->RepaintChanges();
  settle();
  const QImage shot = map->canvas()->grab().toImage();
  SCOPED_TRACE("scale " + std::to_string(shot.devicePixelRatio()));
  const QRect place(QPoint(0, 0), map->canvas()->size());
  EXPECT_EQ(Mismatch(shot, place, Picture(mapModel->i_map.Picture, {0, 0})), "");
}

}  // namespace
}  // namespace tessarin::testing
