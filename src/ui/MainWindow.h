#pragma once
// The main window's shell: one standard Qt widget per control of the model, at the
// model's positions; events become model calls, and after each call the widgets are
// synced from the model and the images repaint what changed.
#include <QMainWindow>
#include <QWidget>

#include "core/TMainForm.h"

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

 protected:
  void closeEvent(QCloseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  struct Impl;
  TMainForm& model_;
  QtPlatform& platform_;
  Impl* impl_;
};

}  // namespace tessarin
