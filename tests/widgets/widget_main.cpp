// Widget tests run the real Qt windows offscreen, with the application's own look.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/AppLook.h"

int main(int argc, char** argv) {
  // Offscreen always; a test may give the offscreen screens (offscreen:configfile=...).
  if (!qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QStringLiteral("offscreen")))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  tessarin::ApplyApplicationLook(app);
  tessarin::ApplyWindowIcon();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
