#pragma once
// The export dialog's shell: standard widgets at the model's places, each event handed to
// the model, the widgets refreshed from it afterwards.
#include <QDialog>

#include "export/TExportWindowForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tessarin {

class ExportWindow : public QDialog {
  Q_OBJECT
 public:
  ExportWindow(TExportWindowForm& model, QWidget* parent = nullptr);
  void syncFromModel();
  // Every way of closing (Cancel, the window manager, Esc) ends here, so the model's
  // close handler always runs.
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  template <typename Handler>
  void Run(Handler handler);
  void SyncComboBox(QComboBox* box, const TListControl& control);

  TExportWindowForm& model_;
  QLabel* label3_;
  QLabel* label1_;
  QLabel* label2_;
  QLabel* label4_;
  QComboBox* fontNumber_;
  QComboBox* exportType_;
  QComboBox* dataType_;
  QPushButton* export_;
  QPushButton* copyClipboard_;
  QPushButton* cancel_;
  QPlainTextEdit* memo_;
  QLineEdit* editLabel_;
  std::string shownMemoText_;
  bool closing_ = false;
};

}  // namespace tessarin
