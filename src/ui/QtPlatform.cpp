#include "ui/QtPlatform.h"

#include <algorithm>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QSpacerItem>
#include <QUrl>

#include "ui/WrappingLabel.h"

namespace tessarin {

namespace {
QString Text(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QMessageBox::Icon ToQtIcon(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::None: break;
  }
  return QMessageBox::NoIcon;
}
// How a program that was started ended, when that was a failure; empty when it ended well.
std::string Failure(int status) {
  if (WIFEXITED(status))
    return WEXITSTATUS(status) == 0 ? std::string() : "ended with exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status))
    return "was ended by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
  return {};
}

constexpr int kReapMilliseconds = 250;

// The icon and three buttons of a title bar, with their gaps.
constexpr int kTitleBarButtonsWidth = 120;

// One file type of a "Label|*.a;*.b|Label 2|*.c" filter, and its entry in Qt's form.
struct FileType {
  QString label;
  QStringList patterns;
  QString entry() const { return label + " (" + patterns.join(' ') + ")"; }
};

QList<FileType> FileTypes(const std::string& filter) {
  const QStringList parts = Text(filter).split('|');
  QList<FileType> types;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
    types.push_back({parts[i], parts[i + 1].split(';', Qt::SkipEmptyParts)});
  return types;
}
}  // namespace

QString ToQtFileFilter(const std::string& filter) {
  QStringList entries;
  for (const FileType& type : FileTypes(filter)) entries << type.entry();
  return entries.join(";;");
}

QtPlatform::QtPlatform() {
  // The editor keeps no settings file, but Qt's file dialog writes its history to the
  // user's QtProject.conf when it closes. Point the toolkit's user settings at a place no
  // file can be made, so it reads nothing and writes nothing.
  for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
    QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, [this] {
    // The callback may start the timer again, which replaces it.
    const std::function<void()> fire = onFire_;
    if (fire) fire();
    if (afterTimer_) afterTimer_();
  });
  connect(&reaper_, &QTimer::timeout, this, [this] { reapPrograms(); });
}

MsgResult QtPlatform::messageBox(const std::string& title, const std::string& text, MsgIcon icon,
                                 MsgButtons buttons) {
  QMessageBox box(ToQtIcon(icon), Text(title), Text(text),
                  buttons == MsgButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                  dialogParent());
  // Texts carry file names and clipboard contents, which must show as they are.
  box.setTextFormat(Qt::PlainText);
  // A long file name has no space to wrap at, and the box's own label would cut it at its
  // edge or widen past the screen: the text shows in a label that wraps within a word
  // where it must, the text itself untouched.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
      auto* wrapping = new WrappingLabel(Text(text), &box);
      wrapping->setObjectName(QStringLiteral("messageText"));
      wrapping->setAlignment(label->alignment());
      wrapping->setContentsMargins(label->contentsMargins());
      delete grid->replaceWidget(label, wrapping);
      label->hide();
    }
  }
  // A short question makes a narrow box, and the window manager would cut its title. Room
  // for the title in a usual title-bar face (bold, 14 px) and for the frame's buttons.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    QFont titleFont = box.font();
    titleFont.setPixelSize(14);
    titleFont.setBold(true);
    const int least = QFontMetrics(titleFont).horizontalAdvance(Text(title)) + kTitleBarButtonsWidth;
    grid->addItem(new QSpacerItem(least, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
  }
  if (buttons == MsgButtons::YesNo) {
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? MsgResult::Yes : MsgResult::No;
  }
  box.exec();
  return MsgResult::Ok;
}

std::optional<std::string> QtPlatform::runFileDialog(const FileDialogRequest& request, bool save) {
  QFileDialog dialog(dialogParent());
  // Qt's own dialog behaves the same on every desktop and under a bare X server.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // A typed name that does not exist is handed on; the load reports the system's error.
  dialog.setFileMode(QFileDialog::AnyFile);
  // Qt needs the patterns in each entry's parentheses; the user sees the label as it is.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setNameFilter(ToQtFileFilter(request.filter));
  if (!request.initialDir.empty()) dialog.setDirectory(QFile::decodeName(request.initialDir.c_str()));
  if (!request.defaultExt.empty()) {
    dialog.setDefaultSuffix(Text(request.defaultExt));
    // A name typed without an extension gets the one of the file type chosen, as a desktop
    // save dialog does: "Raw data (*.dat)" saves raw data. A type whose first pattern is
    // no plain "*.ext" falls back to the default extension.
    const QList<FileType> types = FileTypes(request.filter);
    const QString fallback = Text(request.defaultExt);
    const auto chosen = [&dialog, types, fallback](const QString& chosenType) {
      QString suffix = fallback;
      // The dialog names the type by its whole entry, or by the label alone when it hides
      // the patterns.
      for (const FileType& type : types) {
        if (type.label != chosenType && type.entry() != chosenType) continue;
        const QString pattern = type.patterns.value(0);
        const QString ext = pattern.mid(2);
        const bool plain = pattern.startsWith(QStringLiteral("*.")) && !ext.isEmpty() &&
                           !ext.contains(QRegularExpression(QStringLiteral("[*?.\\[\\]]")));
        if (plain) suffix = ext;
        break;
      }
      dialog.setDefaultSuffix(suffix);
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, chosen);
  }
  if (!request.fileName.empty()) dialog.selectFile(QFile::decodeName(request.fileName.c_str()));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return QFile::encodeName(chosen.first()).toStdString();
}

std::optional<std::string> QtPlatform::openFileDialog(const FileDialogRequest& request) {
  return runFileDialog(request, false);
}

std::optional<std::string> QtPlatform::saveFileDialog(const FileDialogRequest& request) {
  return runFileDialog(request, true);
}

std::optional<std::string> QtPlatform::inputBox(const std::string& title, const std::string& prompt,
                                                const std::string& defaultText) {
  bool ok = false;
  const QString text =
      QInputDialog::getText(dialogParent(), Text(title), Text(prompt), QLineEdit::Normal, Text(defaultText), &ok);
  if (!ok) return std::nullopt;
  return text.toStdString();
}

std::string QtPlatform::clipboardText() { return QGuiApplication::clipboard()->text().toStdString(); }

void QtPlatform::setClipboardText(const std::string& text) {
  QGuiApplication::clipboard()->setText(Text(text));
}

void QtPlatform::setClipboardImage(const Canvas& picture) {
  const QImage image(reinterpret_cast<const uchar*>(picture.data()), picture.width(), picture.height(),
                     picture.bytesPerLine(), QImage::Format_RGB32);
  auto* data = new QMimeData;
  // Each type as the file a paint program would open; the clipboard then owns them.
  for (const auto& [type, format] : {std::pair{"image/png", "PNG"}, std::pair{"image/bmp", "BMP"}}) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image.save(&buffer, format)) data->setData(QString::fromLatin1(type), bytes);
  }
  QGuiApplication::clipboard()->setMimeData(data);
}

void QtPlatform::beep() { QApplication::beep(); }

void QtPlatform::openUrl(const std::string& url) { QDesktopServices::openUrl(QUrl(Text(url))); }

QWidget* QtPlatform::dialogParent() const {
  // A window beside the main one that asks (the map window) has its dialogs over it.
  for (const auto& [which, window] : windows_)
    if (window && window->isActiveWindow()) return window;
  return parent_;
}

namespace {

// A window of its own opens beside the main one, on the side of the screen with room for
// it, rather than over it where the window system would put a new window.
void PlaceBeside(QWidget& window, const QWidget* main) {
  if (!main || !main->isVisible()) return;
  const QScreen* screen = main->screen();
  if (!screen) return;
  const QRect room = screen->availableGeometry();
  const QRect beside = main->frameGeometry();
  constexpr int kGap = 8;
  const QSize size = window.frameGeometry().size();
  int x = beside.right() + 1 + kGap;
  if (x + size.width() > room.right() + 1) x = beside.left() - kGap - size.width();
  if (x < room.left()) x = std::max(room.left(), room.right() + 1 - size.width());
  const int y = std::clamp(beside.top(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height()));
  window.move(x, y);
}

}  // namespace

void QtPlatform::registerWindow(ModelessWindow which, std::function<QWidget*()> make) {
  windowMakers_[which] = std::move(make);
  const auto pending = std::find(pendingWindows_.begin(), pendingWindows_.end(), which);
  if (pending == pendingWindows_.end()) return;
  pendingWindows_.erase(pending);
  showWindow(which);
}

void QtPlatform::showWindow(ModelessWindow window) {
  QPointer<QWidget>& shown = windows_[window];
  if (!shown) {
    const auto maker = windowMakers_.find(window);
    if (maker == windowMakers_.end() || !maker->second) {
      if (std::find(pendingWindows_.begin(), pendingWindows_.end(), window) == pendingWindows_.end())
        pendingWindows_.push_back(window);
      return;
    }
    shown = maker->second();
    if (!shown) return;
    PlaceBeside(*shown, parent_);
  }
  shown->show();
  shown->raise();
  shown->activateWindow();
}

void QtPlatform::showModal(ModalWindow window) {
  QPointer<QDialog>& dialog = modals_[window];
  if (!dialog) {
    const auto maker = makers_.find(window);
    if (maker == makers_.end() || !maker->second) return;
    dialog = maker->second();
    if (!dialog) return;
  }
  dialog->exec();
}

void QtPlatform::startTimer(int milliseconds, std::function<void()> onFire) {
  onFire_ = std::move(onFire);
  timer_.start(milliseconds);
}

void QtPlatform::stopTimer() { timer_.stop(); }

std::string QtPlatform::startProgram(const std::vector<std::string>& command,
                                     std::function<void(const std::string&)> onFailure) {
  if (command.empty()) return std::strerror(ENOENT);
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawnp reports a program that is missing or may not be run as the exec's error.
  const int error = ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (error != 0) return std::strerror(error);
  started_.push_back({pid, std::move(onFailure)});
  if (!reaper_.isActive()) reaper_.start(kReapMilliseconds);
  return {};
}

void QtPlatform::reapPrograms() {
  std::vector<std::pair<std::function<void(const std::string&)>, std::string>> failed;
  for (auto it = started_.begin(); it != started_.end();) {
    int status = 0;
    const pid_t done = ::waitpid(it->pid, &status, WNOHANG);
    if (done == 0) {
      ++it;
      continue;
    }
    // -1: no longer a child of ours to wait for; nothing more to learn about it.
    if (done == it->pid) {
      const std::string how = Failure(status);
      if (!how.empty() && it->onFailure) failed.emplace_back(std::move(it->onFailure), how);
    }
    it = started_.erase(it);
  }
  if (started_.empty()) reaper_.stop();
  // Reported once the list is settled: a message box runs an event loop of its own.
  for (const auto& [report, how] : failed) {
    report(how);
    if (afterTimer_) afterTimer_();
  }
}

void QtPlatform::terminate() {
  terminated_ = true;
  timer_.stop();
  // Leaves every running event loop, the main one included; no further event is handled.
  QCoreApplication::exit(0);
}

}  // namespace tessarin
