#pragma once
// The main window's shell: one standard Qt widget per control of the model, at the
// model's positions; events become model calls, and after each call the widgets are
// synced from the model and the images repaint what changed.
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/TMainForm.h"

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QKeyEvent;
class QWheelEvent;

namespace tessarin {

class QtPlatform;

class MainWindow : public QWidget {
  Q_OBJECT
 public:
  MainWindow(TMainForm& model, QtPlatform& platform);
  ~MainWindow() override;

  // Copies the model's state to every widget and repaints changed image areas.
  void syncFromModel();
  TMainForm& model() { return model_; }
  // Called at the end of every sync: the windows beside this one show the same document.
  void setAfterSync(std::function<void()> afterSync) { afterSync_ = std::move(afterSync); }

  // What the shell connected, by control name: the events routed to the model (kTakes...
  // flags), the pictures whose keys reach their keyboard cursors, and the names of its
  // routes that found no control of the model, which therefore reach nothing.
  struct Wiring {
    std::vector<std::pair<std::string, unsigned>> routed;
    std::vector<std::string> keys;
    std::vector<std::string> unknown;
  };
  const Wiring& wiring() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  // A file dropped on the window opens as the load buttons open it (FormDropFiles).
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Whether the key is one of the window's action keys, whether the action is on or off.
  bool isShortcutKey(const QKeyEvent* key) const;

 private:
  struct Impl;

  // Runs a model call from an event, then shows its outcome.
  void run(const std::function<void()>& call);
  void buildControls();
  void connectButtons();
  void connectInputs();
  void connectImages();
  void buildShortcuts();
  void watchChildren();
  bool wheel(QWheelEvent* event);
  bool enterTextPressed(QObject* watched, QEvent* event);
  // The model pixel that the image stacked highest below the given control shows at a
  // point of the window.
  std::optional<Pixel> backdropAt(QPoint windowPoint, const TControl* above) const;

  TMainForm& model_;
  QtPlatform& platform_;
  std::unique_ptr<Impl> impl_;
  std::function<void()> afterSync_;
};

}  // namespace tessarin
