#include "ui/AtariColorSelectorWindow.h"

#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <functional>
#include <optional>

#include "ui/AccessibleNames.h"
#include "ui/ControlWidgets.h"
#include "ui/ImageWidget.h"
#include "ui/MouseInput.h"
#include "ui/PixelPainting.h"

namespace tessarin {

// Shows one of the model's canvases 1:1 and hands its mouse events to the model.
class PickerImage : public QWidget {
 public:
  using Handler = std::function<void(QMouseEvent*)>;

  PickerImage(TImage& image, QWidget* parent) : QWidget(parent), image_(image) {
    setObjectName(QString::fromStdString(image.Name));
    setAccessibleName(AccessibleNameOf(image.Name));
    setGeometry(image.Left, image.Top, image.Width, image.Height);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  Handler onPress;
  Handler onMove;

  void repaintChanged() {
    const std::vector<DirtyRect> dirty = image_.Picture.takeDirty();
    if (!dirty.empty()) update(DirtyRegion(dirty));
  }
  // The keyboard's cursor, drawn as the main window's images draw theirs; an empty
  // rectangle hides it.
  void showCursor(const QRect& cell) {
    if (cell == cursor_) return;
    update(cursor_);
    update(cell);
    cursor_ = cell;
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    const Canvas& c = image_.Picture;
    const QImage view(reinterpret_cast<const uchar*>(c.data()), c.width(), c.height(),
                      c.bytesPerLine(), QImage::Format_RGB32);
    QPainter painter(this);
    for (const QRect& rect : event->region()) PaintPicture(painter, view, rect);
    if (!cursor_.isEmpty()) {
      FillRing(painter, cursor_, Qt::white);
      FillRing(painter, cursor_.adjusted(1, 1, -1, -1), Qt::black);
    }
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (onPress) onPress(event);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (onMove) onMove(event);
  }

 private:
  TImage& image_;
  QRect cursor_;
};

AtariColorSelectorWindow::AtariColorSelectorWindow(TAtariColorSelectorForm& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      model_(model) {
  setObjectName("TAtariColorSelectorForm");
  setWindowTitle(QString::fromStdString(model_.Caption));
  setFixedSize(model_.ClientWidth, model_.ClientHeight);
  setSizeGripEnabled(false);

  palette_ = new PickerImage(model_.ImagePalette, this);
  palette_->setMouseTracking(true);
  palette_->onMove = [this](QMouseEvent* e) {
    const QPoint at = PointerPixel(palette_, e);
    model_.ImagePaletteMouseMove(ToShiftState(e->modifiers(), e->buttons()), at.x(), at.y());
    afterInput();
  };
  palette_->onPress = [this](QMouseEvent* e) {
    const auto button = ToMouseButton(e->button());
    if (!button) return;
    const QPoint at = PointerPixel(palette_, e);
    model_.ImagePaletteMouseDown(*button, ToShiftState(e->modifiers(), e->buttons()), at.x(), at.y());
    afterInput();
  };
  palette_->setFocusPolicy(Qt::StrongFocus);
  selected_ = new PickerImage(model_.ImageSelected, this);

  const auto makeLabel = [this](const TControl& control) {
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromStdString(control.Name));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
  };
  oldColor_ = makeLabel(model_.LabelOldColor);
  actualColor_ = makeLabel(model_.LabelActualColor);

  auto* title = static_cast<QLabel*>(CreateStandardWidget(model_.LabelPalette, this));
  SyncControl(model_.LabelPalette, title, true);
  paletteChoice_ = static_cast<QComboBox*>(CreateStandardWidget(model_.ComboBoxPalette, this));
  paletteChoice_->setAccessibleName(title->text());
  title->setBuddy(paletteChoice_);
  // Activated, not changed: "File..." asks again when it is chosen again.
  connect(paletteChoice_, &QComboBox::activated, this, [this](int index) {
    model_.ComboBoxPaletteChange(index);
    syncFromModel();
  });
  syncFromModel();
}

void AtariColorSelectorWindow::syncLabel(QLabel* label, const TControl& control) {
  const QString text = QString::fromStdString(control.Caption);
  label->setText(text);
  // A label sizes itself to its text about its centre, so longer colour texts stay whole.
  const int width = std::max(control.Width, label->fontMetrics().horizontalAdvance(text) + 2);
  const int height = std::max(control.Height, label->fontMetrics().height());
  const int centre = control.Left + control.Width / 2;
  // With Left 100, Width 40 and a text that needs 60 pixels, the centre is 120 and the label spans
  // 90 to 150.
  label->setGeometry(centre - width / 2, control.Top, width, height);
}

void AtariColorSelectorWindow::syncFromModel() {
  syncLabel(oldColor_, model_.LabelOldColor);
  syncLabel(actualColor_, model_.LabelActualColor);
  palette_->setAccessibleDescription(QString::fromStdString(TAtariColorSelectorForm::ColorText(model_.actualColorIndex)));
  const TRect cell = model_.ActualColorCell();
  palette_->showCursor(model_.KeysWalked ? QRect(cell.Left, cell.Top, cell.Right - cell.Left, cell.Bottom - cell.Top)
                                     : QRect());
  SyncControl(model_.ComboBoxPalette, paletteChoice_, true);
  palette_->repaintChanged();
  selected_->repaintChanged();
}

void AtariColorSelectorWindow::afterInput() {
  syncFromModel();
  if (model_.CloseRequested) {
    model_.CloseRequested = false;
    accept();
  }
}

void AtariColorSelectorWindow::done(int result) {
  // The model finishes before QDialog::done hides the window and reports the result to whoever
  // waits for it.
  model_.FormClose();
  syncFromModel();
  QDialog::done(result);
}

void AtariColorSelectorWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Both windows carry the same frame, so centring the client areas centres the windows.
  if (QWidget* owner = parentWidget())
    move(pos() + owner->window()->geometry().center() - geometry().center());
  model_.FormShow();
  syncFromModel();
  // The grid has the keys when the picker opens (its keys reach the dialog's own handler);
  // Tab leads on to the palette choice.
  palette_->setFocus(Qt::OtherFocusReason);
}

// The keyboard's hand in the grid: the arrows move the colour under the pointer, Space or
// Enter picks it, Esc closes as the close box does, keeping the colour the picker was
// opened with. A key held since before the picker opened (the Space that opened it) picks
// nothing by its repeats.
void AtariColorSelectorWindow::keyPressEvent(QKeyEvent* event) {
  event->accept();
  if (event->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  std::optional<TCursorKey> key;
  switch (event->key()) {
    case Qt::Key_Left: key = TCursorKey::Left; break;
    case Qt::Key_Right: key = TCursorKey::Right; break;
    case Qt::Key_Up: key = TCursorKey::Up; break;
    case Qt::Key_Down: key = TCursorKey::Down; break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!event->isAutoRepeat()) key = TCursorKey::Space;
      break;
    default: break;
  }
  if (!key) return;
  model_.ImagePaletteKeyDown(*key);
  afterInput();
}

}  // namespace tessarin
