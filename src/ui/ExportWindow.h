#pragma once
// The export dialog's shell.
#include <QDialog>

#include "export/TExportWindowForm.h"

namespace tessarin {

class ExportWindow : public QDialog {
  Q_OBJECT
 public:
  ExportWindow(TExportWindowForm& model, QWidget* parent = nullptr);
  void syncFromModel();

 private:
  TExportWindowForm& model_;
};

}  // namespace tessarin
