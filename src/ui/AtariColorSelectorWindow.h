#pragma once
// The colour picker's shell.
#include <QDialog>

#include "display/TAtariColorSelectorForm.h"

namespace tessarin {

class AtariColorSelectorWindow : public QDialog {
  Q_OBJECT
 public:
  AtariColorSelectorWindow(TAtariColorSelectorForm& model, QWidget* parent = nullptr);
  void syncFromModel();

 private:
  TAtariColorSelectorForm& model_;
};

}  // namespace tessarin
