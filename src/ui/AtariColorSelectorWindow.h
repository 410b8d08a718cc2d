#pragma once
// The colour picker's shell.
#include <QDialog>

#include "display/TAtariColorSelectorForm.h"

class QComboBox;
class QLabel;

namespace tessarin {

class PickerImage;

class AtariColorSelectorWindow : public QDialog {
  Q_OBJECT
 public:
  AtariColorSelectorWindow(TAtariColorSelectorForm& model, QWidget* parent = nullptr);
  void syncFromModel();

  // Every way of closing ends here: a pick, Esc, the close box, the window manager's close key.
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void syncLabel(QLabel* label, const TControl& control);
  void afterInput();

  TAtariColorSelectorForm& model_;
  PickerImage* palette_ = nullptr;
  PickerImage* selected_ = nullptr;
  QLabel* oldColor_ = nullptr;
  QLabel* actualColor_ = nullptr;
  QComboBox* paletteChoice_ = nullptr;
};

}  // namespace tessarin
