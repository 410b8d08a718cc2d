#pragma once
// The map window's shell: a second top-level window beside the main one, resizable, with
// the map's menus and tool bar, the row-font strip, the map's canvas between its scroll
// bars, the tile strip and the status line. The canvas is the model's picture of what is in
// sight, at the window's size: a resize, a scroll or a zoom asks the model for that part
// alone. Events become model calls; after each the main window and this one show the
// outcome.
#include <QRect>
#include <QWidget>
#include <functional>
#include <vector>

#include "mapwindow/TMapForm.h"
#include "ui/ImageWidget.h"

class QAction;
class QLabel;
class QScrollBar;
class QVBoxLayout;

namespace tessarin {

class MainWindow;

// The map in sight: the model's picture, the selected block's frame over it, the wheel's
// scroll and zoom, and the window's size handed to the model.
class MapCanvas : public ImageWidget {
  Q_OBJECT
 public:
  MapCanvas(TMapForm& model, std::function<void(const std::function<void()>&)> run, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  TMapForm& model_;
  std::function<void(const std::function<void()>&)> run_;
};

class MapWindow : public QWidget {
  Q_OBJECT
 public:
  MapWindow(TMapForm& model, MainWindow& main);
  ~MapWindow() override;

  // Copies the model's state to the widgets and repaints what the model drew.
  void syncFromModel();
  TMapForm& model() { return model_; }
  MapCanvas* canvas() const { return canvas_; }
  QAction* action(const TAction& action) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void run(const std::function<void()>& call);
  void buildMenus(QVBoxLayout* layout);
  QAction* addAction(TAction& action, const std::function<void()>& handler, bool checkable = false);

  TMapForm& model_;
  MainWindow& main_;
  MapCanvas* canvas_ = nullptr;
  ImageWidget* rows_ = nullptr;
  ImageWidget* tiles_ = nullptr;
  QScrollBar* horizontal_ = nullptr;
  QScrollBar* vertical_ = nullptr;
  QLabel* status_ = nullptr;
  std::vector<std::pair<TAction*, QAction*>> actions_;
  std::vector<std::pair<TCheckBox*, QAction*>> checks_;
  QRect frameShown_;
  bool syncing_ = false;
};

}  // namespace tessarin
