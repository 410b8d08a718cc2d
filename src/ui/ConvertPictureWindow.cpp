/*
 * Builds the picture conversion dialog from its model, hands user input to the model and copies
 * the model's state back after each handler. The pictures and their texts sit in a scroll area,
 * while the mode box and buttons sit on the dialog itself and are shifted by the difference
 * between its actual and designed size. The size is fitted once before showing and again in
 * showEvent, when the real frame is known. A close asked for by the model is carried out in
 * syncFromModel. The model is held by reference and must outlive the dialog.
 */
#include "ui/ConvertPictureWindow.h"

#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

#include "ui/ControlWidgets.h"
#include "ui/ImageWidget.h"

namespace tessarin {

ConvertPictureWindow::ConvertPictureWindow(TConvertPictureForm& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      model_(model) {
  setObjectName("TConvertPictureForm");
  setModal(true);
  setSizeGripEnabled(false);

  const TControl* bottomLeft[] = {&model_.LabelMode, &model_.ComboBoxMode};
  const TControl* bottomRight[] = {&model_.ButtonOK, &model_.ButtonCancel};
  // Ends as the smallest Top among the four bottom controls, which is where the scrolled part
  // stops.
  int bottomTop = model_.ClientHeight;
  for (const auto* group : {&bottomLeft, &bottomRight})
    for (const TControl* control : *group) bottomTop = std::min(bottomTop, control->Top);

  // What lies above the bottom row scrolls when the screen is too small for it.
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName("ConvertPictureScroll");
  scroll_->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget;
  // The content keeps its designed size, so a smaller scroll area brings up scroll bars instead of
  // squeezing the pictures.
  content->setFixedSize(model_.ClientWidth, bottomTop);
  scroll_->setWidget(content);

  for (TImage* image : {&model_.ImagePicture, &model_.ImageResult}) {
    auto* shown = new ImageWidget(*image, content);
    shown->setObjectName(QString::fromStdString(image->Name));
    shown->setGeometry(image->Left, image->Top, image->Width, image->Height);
    images_.push_back(shown);
  }
  // These texts scroll with the content and so take no offset. The list must be filled before the
  // widget() calls below, which return nullptr for a control not in it.
  for (const TControl* control : {&model_.LabelPicture, &model_.LabelResult, &model_.LabelReport})
    controls_.push_back({control, CreateStandardWidget(*control, content), false, false});
  for (const TControl* control : bottomLeft) controls_.push_back({control, CreateStandardWidget(*control, this), true, false});
  for (const TControl* control : bottomRight) controls_.push_back({control, CreateStandardWidget(*control, this), true, true});
  // The report may be longer than a line.
  static_cast<QLabel*>(widget(model_.LabelReport))->setWordWrap(true);
  auto* ok = static_cast<QPushButton*>(widget(model_.ButtonOK));
  ok->setDefault(true);
  // Without this, Cancel would become the default button on gaining focus, and Enter would no
  // longer mean OK.
  static_cast<QPushButton*>(widget(model_.ButtonCancel))->setAutoDefault(false);

  connect(static_cast<QComboBox*>(widget(model_.ComboBoxMode)), &QComboBox::activated, this, [this](int index) {
    run([&] {
      // The index goes into the model before its handler runs; otherwise the sync afterwards would
      // put the old choice back.
      model_.ComboBoxMode.ItemIndex = index;
      model_.ComboBoxModeChange();
    });
  });
  connect(ok, &QPushButton::clicked, this, [this] { run([&] { model_.ButtonOKClick(); }); });
  connect(static_cast<QPushButton*>(widget(model_.ButtonCancel)), &QPushButton::clicked, this,
          [this] { run([&] { model_.ButtonCancelClick(); }); });
  // The size is set before the first sync because the offsets come from width() and height(); at
  // the designed size they are zero.
  setFixedSize(model_.ClientWidth, model_.ClientHeight);
  scroll_->setGeometry(0, 0, model_.ClientWidth, bottomTop);
  syncFromModel();
}

QWidget* ConvertPictureWindow::widget(const TControl& control) const {
  // Controls are matched by address, so only the model's own members are found, not copies.
  for (const Placed& placed : controls_)
    if (placed.control == &control) return placed.widget;
  return nullptr;
}

template <typename Handler>
void ConvertPictureWindow::run(Handler handler) {
  handler();
  syncFromModel();
}

void ConvertPictureWindow::syncFromModel() {
  setWindowTitle(QString::fromStdString(model_.Caption));
  // The bottom row keeps its distance from the dialog's bottom edge, and OK and Cancel
  // theirs from its right edge, whatever part of the designed size the dialog has.
  const int down = height() - model_.ClientHeight, across = width() - model_.ClientWidth;
  // With a designed height of 500 and an actual one of 420, down is -80 and a button designed at
  // Top 460 lands at 380.
  for (const Placed& placed : controls_)
    SyncControl(*placed.control, placed.widget, placed.control->Enabled,
                QPoint(placed.right ? across : 0, placed.bottom ? down : 0));
  for (ImageWidget* image : images_) image->syncPicture();
  if (model_.CloseRequested) {
    // The answer is read and the request cleared before done(), because done() calls the model's
    // FormClose, and a request left standing would close the dialog again at the next sync.
    const bool accepted = model_.Accepted;
    model_.CloseRequested = false;
    done(accepted ? QDialog::Accepted : QDialog::Rejected);
  }
}

QSize ConvertPictureWindow::room() const {
  const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
  // The screen the toolkit centres the dialog on: its owner's, or the pointer's.
  const QScreen* screen = owner ? owner->screen() : QGuiApplication::screenAt(QCursor::pos());
  // screenAt() finds nothing when the pointer lies on no screen.
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return {model_.ClientWidth, model_.ClientHeight};
  // The frame: the dialog's own once it has been shown, else its owner's as an estimate.
  QSize frame = frameGeometry().size() - geometry().size();
  if (frame.isEmpty() && owner && owner->isVisible()) frame = owner->frameGeometry().size() - owner->geometry().size();
  return screen->availableGeometry().size() - frame;
}

void ConvertPictureWindow::fitScreen() {
  const QSize design(model_.ClientWidth, model_.ClientHeight);
  const QSize space = room();
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
  // Example with a bar of 16 and a design of 800x600: room for 1000x500 gives 800x500, then the
  // width grows to 816 for the vertical bar. Room for 700x900 gives 700x600, then 616 high, and
  // the second test leaves the width alone.
  QSize size = design.boundedTo(space);
  // A scroll bar along one edge takes room from the other side.
  if (size.width() < design.width()) size.setHeight(std::min(space.height(), design.height() + scrollBar));
  if (size.height() < design.height() + (size.width() < design.width() ? scrollBar : 0))
    size.setWidth(std::min(space.width(), design.width() + scrollBar));
  // The room less the frame can come out at zero or below, which is no usable window size.
  size = size.expandedTo(QSize(1, 1));
  if (size != this->size()) setFixedSize(size);
  // The height of the bottom strip, which stays constant: 600 designed less 540 of content leaves
  // 60, so a dialog 500 high scrolls in the upper 440.
  const int bottomRow = model_.ClientHeight - scroll_->widget()->height();
  scroll_->setGeometry(0, 0, size.width(), std::max(0, size.height() - bottomRow));
  syncFromModel();
}

void ConvertPictureWindow::setVisible(bool visible) {
  if (visible) fitScreen();
  QDialog::setVisible(visible);
}

void ConvertPictureWindow::done(int result) {
  // The model is told before the dialog hides, so whoever waits for the result finds it already
  // closed.
  model_.FormClose();
  QDialog::done(result);
}

void ConvertPictureWindow::showEvent(QShowEvent* event) {
  syncFromModel();
  QDialog::showEvent(event);
  // With its own frame known, the dialog is fitted again and kept on its screen.
  const QSize before = size();
  fitScreen();
  // An unchanged size means the first fit was right, and the position is left as it is.
  if (size() == before) return;
  const QScreen* screen = this->screen();
  if (!screen) return;
  const QRect available = screen->availableGeometry();
  QRect frame = frameGeometry();
  // QRect's right() is left + width - 1, hence the + 1: on a screen from 0 to 999 a frame 300 wide
  // may start at 700 at most. The inner max keeps the upper bound from falling below the lower,
  // which std::clamp does not allow; a frame wider than the screen then starts at its left edge.
  frame.moveLeft(std::clamp(frame.left(), available.left(), std::max(available.left(), available.right() - frame.width() + 1)));
  frame.moveTop(std::clamp(frame.top(), available.top(), std::max(available.top(), available.bottom() - frame.height() + 1)));
  move(frame.topLeft());
}

}  // namespace tessarin
