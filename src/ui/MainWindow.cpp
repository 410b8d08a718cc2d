#include "ui/MainWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QWheelEvent>
#include <exception>

#include "ui/AccessibleNames.h"
#include "ui/ControlWidgets.h"
#include "ui/MainWindowImpl.h"
#include "ui/MouseInput.h"
#include "ui/QtPlatform.h"

namespace tessarin {

MainWindow::MainWindow(TMainForm& model, QtPlatform& platform)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      model_(model),
      platform_(platform),
      impl_(std::make_unique<Impl>()) {
  setObjectName("TMainForm");
  setAcceptDrops(true);
  ShowOnlyVisibleWidgetsToAssistiveTechnology();
  buildControls();
  connectButtons();
  connectInputs();
  connectImages();
  buildShortcuts();
  watchChildren();
  platform_.setDialogParent(this);
  platform_.setAfterTimer([this] { syncFromModel(); });
  syncFromModel();
}

MainWindow::~MainWindow() {
  // Closing the window takes the focus from its images, which must not reach the model
  // while the window comes apart.
  for (const auto& [image, widget] : impl_->images) widget->setCursorKeys({});
  platform_.setAfterTimer({});
  platform_.setDialogParent(nullptr);
}

const MainWindow::Wiring& MainWindow::wiring() const { return impl_->wiring; }

void MainWindow::run(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& error) {
    // Qt cannot carry an exception through its event loop; the user hears of it and
    // the editor goes on with the state the handler left.
    QMessageBox::critical(this, "Atari Tessarin", QString::fromUtf8(error.what()));
  }
  syncFromModel();
}

void MainWindow::syncFromModel() {
  if (impl_->syncing) return;
  impl_->syncing = true;
  const QString title = QString::fromStdString(model_.Caption);
  if (windowTitle() != title) setWindowTitle(title);
  if (size() != QSize(model_.ClientWidth, model_.ClientHeight))
    setFixedSize(model_.ClientWidth, model_.ClientHeight);

  for (const auto& [control, widget] : impl_->widgets) {
    const TAction* action = model_.controls.ActionOf(*control);
    SyncControl(*control, widget, action ? action->Enabled : control->Enabled);
  }
  bool drawn = false;
  for (const auto& [image, widget] : impl_->images) drawn = widget->syncPicture() || drawn;
  // A frame's inner ring contrasts with what lies beneath it, so it follows the images.
  if (drawn)
    for (FrameWidget* frame : impl_->frames) frame->update();
  for (const auto& [action, qaction] : impl_->actions)
    if (qaction->isEnabled() != action->Enabled) qaction->setEnabled(action->Enabled);
  impl_->syncing = false;
  if (afterSync_) afterSync_();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Closing always goes through the quit question; a Yes ends the program from there.
  event->ignore();
  run([this] { model_.FormCloseQuery(); });
}

void MainWindow::wheelEvent(QWheelEvent* event) {
  if (wheel(event))
    event->accept();
  else
    event->ignore();
}

bool MainWindow::wheel(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  // A sideways scroll is no turn of the wheel.
  if (delta == 0) return false;
  bool handled = false;
  const TShiftState shift = ToShiftState(event->modifiers(), event->buttons());
  run([&] { model_.FormMouseWheel(shift, delta, handled); });
  return handled;
}

void MainWindow::watchChildren() {
  installEventFilter(this);
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

bool MainWindow::isShortcutKey(const QKeyEvent* key) const {
  const QKeySequence pressed(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
  for (const auto& [action, qaction] : impl_->actions)
    if (qaction->shortcut() == pressed) return true;
  return false;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // The window sees its shortcut keys before any control: a combo box or list box
      // with the focus must not take them for its own keyboard search.
      if (!isShortcutKey(static_cast<QKeyEvent*>(event))) return false;
      event->ignore();
      return true;
    case QEvent::KeyPress:
      // A shortcut key that arrives as a key press belongs to an action that is off: it
      // does nothing, and must not reach the focused control either ("r" would switch the
      // write mode to "Rewrite").
      return isShortcutKey(static_cast<QKeyEvent*>(event));
    case QEvent::Wheel:
      if (watched == this) return false;
      return wheel(static_cast<QWheelEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      return enterTextPressed(watched, event);
    default:
      return false;
  }
}

}  // namespace tessarin
