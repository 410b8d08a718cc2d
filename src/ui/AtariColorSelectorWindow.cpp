#include "ui/AtariColorSelectorWindow.h"

#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <functional>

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
    setAccessibleName(objectName());
    setGeometry(image.Left, image.Top, image.Width, image.Height);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  Handler onPress;
  Handler onMove;

  void repaintChanged() {
    const std::vector<DirtyRect> dirty = image_.Picture.takeDirty();
    if (!dirty.empty()) update(DirtyRegion(dirty));
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    const Canvas& c = image_.Picture;
    const QImage view(reinterpret_cast<const uchar*>(c.data()), c.width(), c.height(),
                      c.bytesPerLine(), QImage::Format_RGB32);
    QPainter painter(this);
    for (const QRect& rect : event->region()) PaintPicture(painter, view, rect);
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (onPress) onPress(event);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (onMove) onMove(event);
  }

 private:
  TImage& image_;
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
    afterMouseEvent();
  };
  palette_->onPress = [this](QMouseEvent* e) {
    const auto button = ToMouseButton(e->button());
    if (!button) return;
    const QPoint at = PointerPixel(palette_, e);
    model_.ImagePaletteMouseDown(*button, ToShiftState(e->modifiers(), e->buttons()), at.x(), at.y());
    afterMouseEvent();
  };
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
  label->setGeometry(centre - width / 2, control.Top, width, height);
}

void AtariColorSelectorWindow::syncFromModel() {
  syncLabel(oldColor_, model_.LabelOldColor);
  syncLabel(actualColor_, model_.LabelActualColor);
  SyncControl(model_.ComboBoxPalette, paletteChoice_, true);
  palette_->repaintChanged();
  selected_->repaintChanged();
}

void AtariColorSelectorWindow::afterMouseEvent() {
  syncFromModel();
  if (model_.CloseRequested) {
    model_.CloseRequested = false;
    accept();
  }
}

void AtariColorSelectorWindow::done(int result) {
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
}

// Only the grid answers the user: no key picks, and none closes the picker but the window
// manager's own close key, which arrives as a close event.
void AtariColorSelectorWindow::keyPressEvent(QKeyEvent* event) { event->accept(); }

}  // namespace tessarin
