#pragma once
// The real main window over a started model whose platform is scripted, so questions get
// scripted answers while every widget, shortcut and event path is Qt's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>

#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "ui/MainWindow.h"
#include "ui/QtPlatform.h"

namespace tessarin::testing {

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model = std::make_unique<TMainForm>(scripted);
    model->FormCreate({});
    window = std::make_unique<MainWindow>(*model, qt);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  template <class W = QWidget>
  W* widget(const char* name) const {
    W* found = window->findChild<W*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // Changes made to the model by a test, shown as an event would show them.
  void sync() { window->syncFromModel(); }
  // Lets zero-time timers and deferred deliveries run.
  static void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }

  TempDir dir;  // the start-up writes its default files into the current folder
  ScriptedPlatform scripted;
  QtPlatform qt;
  std::unique_ptr<TMainForm> model;
  std::unique_ptr<MainWindow> window;
};

}  // namespace tessarin::testing
