/*
 * Builds the main window over a real Qt platform and checks its object name.
 */
#include <gtest/gtest.h>

#include "ScriptedPlatform.h"
#include "ui/MainWindow.h"
#include "ui/QtPlatform.h"

TEST(MainWindowSmoke, Builds) {
  tessarin::QtPlatform platform;
  auto model = std::make_unique<tessarin::TMainForm>(platform);
  // Declared last, so it is destroyed before the model and platform passed to it.
  tessarin::MainWindow window(*model, platform);
  EXPECT_EQ(window.objectName(), "TMainForm");
}
