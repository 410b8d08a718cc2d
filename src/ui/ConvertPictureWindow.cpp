/*
 * Shows a picture conversion model as a modal dialog. A mode choice, OK or Cancel goes through
 * run, which calls the model's handler and then syncFromModel; that refreshes the widgets and
 * closes the dialog if the model requested it. The model must outlive the window, which keeps
 * pointers to its controls.
 */
#include "ui/ConvertPictureWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "ui/ControlWidgets.h"
#include "ui/ImageWidget.h"

namespace tessarin {

ConvertPictureWindow::ConvertPictureWindow(TConvertPictureForm& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      model_(model) {
  setObjectName("TConvertPictureForm");
  setModal(true);
  setFixedSize(model_.ClientWidth, model_.ClientHeight);
  setSizeGripEnabled(false);

  for (TImage* image : {&model_.ImagePicture, &model_.ImageResult}) {
    auto* shown = new ImageWidget(*image, this);
    shown->setObjectName(QString::fromStdString(image->Name));
    shown->setGeometry(image->Left, image->Top, image->Width, image->Height);
    images_.push_back(shown);
  }
  // Images must stay out of this array: CreateStandardWidget returns null for them, and
  // SyncControl would dereference it.
  const TControl* controls[] = {&model_.LabelPicture, &model_.LabelResult, &model_.LabelReport, &model_.LabelMode,
                                &model_.ComboBoxMode, &model_.ButtonOK, &model_.ButtonCancel};
  for (const TControl* control : controls)
    controls_.emplace_back(control, CreateStandardWidget(*control, this));
  // The report may be longer than a line.
  static_cast<QLabel*>(widget(model_.LabelReport))->setWordWrap(true);
  auto* ok = static_cast<QPushButton*>(widget(model_.ButtonOK));
  ok->setDefault(true);
  // Otherwise Cancel would become the default button while it has the focus, and Enter would press
  // it instead of OK.
  static_cast<QPushButton*>(widget(model_.ButtonCancel))->setAutoDefault(false);

  connect(static_cast<QComboBox*>(widget(model_.ComboBoxMode)), &QComboBox::activated, this, [this](int index) {
    run([&] {
      // Stored first, so that the model's handler already sees the new mode.
      model_.ComboBoxMode.ItemIndex = index;
      model_.ComboBoxModeChange();
    });
  });
  connect(ok, &QPushButton::clicked, this, [this] { run([&] { model_.ButtonOKClick(); }); });
  connect(static_cast<QPushButton*>(widget(model_.ButtonCancel)), &QPushButton::clicked, this,
          [this] { run([&] { model_.ButtonCancelClick(); }); });
  syncFromModel();
}

// Matches by address, so a copy of a control is not found. The constructor casts the result
// unchecked and may ask only for controls in its array.
QWidget* ConvertPictureWindow::widget(const TControl& control) const {
  for (const auto& [c, w] : controls_)
    if (c == &control) return w;
  return nullptr;
}

template <typename Handler>
void ConvertPictureWindow::run(Handler handler) {
  handler();
  syncFromModel();
}

void ConvertPictureWindow::syncFromModel() {
  setWindowTitle(QString::fromStdString(model_.Caption));
  for (const auto& [control, w] : controls_) SyncControl(*control, w, control->Enabled);
  for (ImageWidget* image : images_) image->syncPicture();
  if (model_.CloseRequested) {
    const bool accepted = model_.Accepted;
    // Cleared before done, or the sync at the next showing would close the dialog again.
    model_.CloseRequested = false;
    done(accepted ? QDialog::Accepted : QDialog::Rejected);
  }
}

void ConvertPictureWindow::done(int result) {
  model_.FormClose();
  QDialog::done(result);
}

void ConvertPictureWindow::showEvent(QShowEvent* event) {
  syncFromModel();
  QDialog::showEvent(event);
}

}  // namespace tessarin
