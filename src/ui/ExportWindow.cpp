/*
 * Shows an export form model as a modal Qt dialog and keeps the two in step. The constructor makes
 * a widget for each control it uses and connects user actions to Run, which calls a model handler
 * and then syncFromModel. That sync copies lists, texts and enabled states back to the widgets,
 * and carries out the select-all and close requests the model leaves as flags. Closing goes
 * through done, which syncs once more after the model's close handler.
 */
#include "ui/ExportWindow.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tessarin {
namespace {

template <typename Widget>
Widget* Make(QWidget* parent, const TControl& control) {
  auto* widget = new Widget(parent);
  widget->setObjectName(QString::fromStdString(control.Name));
  widget->setGeometry(control.Left, control.Top, control.Width, control.Height);
  return widget;
}

QLabel* MakeLabel(QWidget* parent, const TControl& control) {
  QLabel* label = Make<QLabel>(parent, control);
  label->setText(QString::fromStdString(control.Caption));
  label->adjustSize();  // labels size themselves to their text
  return label;
}

QPushButton* MakeButton(QWidget* parent, const TControl& control) {
  QPushButton* button = Make<QPushButton>(parent, control);
  button->setText(QString::fromStdString(control.Caption));
  // No button is the default: Enter in a box must not start a save.
  button->setAutoDefault(false);
  return button;
}

// The character a key press types, as the model's key handler takes it: Ctrl with a
// letter gives its control code (Ctrl+A is 1).
int TypedCharacter(const QKeyEvent& event) {
  const int key = event.key();
  // Qt's letter key codes run from A to Z without a gap, so Ctrl+C gives 67 - 65 + 1 = 3 and
  // Ctrl+Z gives 26.
  if ((event.modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
    return key - Qt::Key_A + 1;
  const QString text = event.text();
  // Only a single ASCII character counts, so the later cast to char cannot turn negative. An arrow
  // key has no text and ends at -1.
  if (text.size() == 1 && text[0].unicode() < 128) return text[0].unicode();
  return -1;
}

}  // namespace

// The model is held by reference and must outlive the dialog. Positions, label and button
// captions, the hint and the read-only flag are read only here; a later sync does not refresh
// them.
ExportWindow::ExportWindow(TExportWindowForm& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), model_(model) {
  setObjectName("TExportWindowForm");
  setModal(true);
  setFixedSize(model_.ClientWidth, model_.ClientHeight);

  // Qt's default Tab order is the order of creation, so moving these lines changes how the
  // keyboard walks the dialog.
  label3_ = MakeLabel(this, model_.Label3);
  fontNumber_ = Make<QComboBox>(this, model_.ComboBoxFontNumber);
  label1_ = MakeLabel(this, model_.Label1);
  exportType_ = Make<QComboBox>(this, model_.ComboBoxExportType);
  label2_ = MakeLabel(this, model_.Label2);
  dataType_ = Make<QComboBox>(this, model_.ComboBoxDataType);
  export_ = MakeButton(this, model_.Button_Export);
  copyClipboard_ = MakeButton(this, model_.ButtonCopyClipboard);
  cancel_ = MakeButton(this, model_.Button_Cancel);
  memo_ = Make<QPlainTextEdit>(this, model_.MemoExport);
  memo_->setReadOnly(model_.MemoExport.ReadOnly);
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Tab stops every eight average characters, as in a standard edit control; the
  // toolkit's wider default would wrap every assembler line.
  memo_->setTabStopDistance(8.0 * memo_->fontMetrics().averageCharWidth());
  memo_->installEventFilter(this);
  label4_ = MakeLabel(this, model_.Label4);
  editLabel_ = Make<QLineEdit>(this, model_.EditLabel);
  editLabel_->setToolTip(QString::fromStdString(model_.EditLabel.Hint));
  // The field is read out by its label's words.
  label4_->setBuddy(editLabel_);

  // Qt emits activated only for a user's choice, so an index set by a sync does not come back as
  // an event. The index is stored first because the handler takes no argument.
  connect(fontNumber_, &QComboBox::activated, this, [this](int index) {
    Run([&] {
      model_.ComboBoxFontNumber.ItemIndex = index;
      model_.ComboBoxFontNumberChange();
    });
  });
  connect(exportType_, &QComboBox::activated, this, [this](int index) {
    Run([&] {
      model_.ComboBoxExportType.ItemIndex = index;
      model_.ComboBoxExportTypeChange();
    });
  });
  connect(dataType_, &QComboBox::activated, this, [this](int index) {
    Run([&] {
      model_.ComboBoxDataType.ItemIndex = index;
      model_.ComboBoxDataTypeChange();
    });
  });
  connect(editLabel_, &QLineEdit::textEdited, this, [this](const QString& text) {
    Run([&] {
      model_.EditLabel.Text = text.toStdString();
      model_.EditLabelChange();
    });
  });
  connect(export_, &QPushButton::clicked, this, [this] { Run([&] { model_.Button_ExportClick(); }); });
  connect(copyClipboard_, &QPushButton::clicked, this,
          [this] { Run([&] { model_.ButtonCopyClipboardClick(); }); });
  connect(cancel_, &QPushButton::clicked, this, [this] { Run([&] { model_.Button_CancelClick(); }); });

  syncFromModel();
}

template <typename Handler>
void ExportWindow::Run(Handler handler) {
  handler();
  syncFromModel();
}

void ExportWindow::SyncComboBox(QComboBox* box, const TListControl& control) {
  const QSignalBlocker blocker(box);
  QStringList items;
  for (const std::string& item : control.Items) items << QString::fromStdString(item);
  QStringList shown;
  for (int i = 0; i < box->count(); ++i) shown << box->itemText(i);
  if (shown != items) {
    box->clear();
    box->addItems(items);
  }
  // An index past the end becomes -1, no selection: with 3 items, 2 is kept and 3 gives -1. The
  // box then shows the placeholder, which is the model's Text.
  const int index = control.ItemIndex < box->count() ? control.ItemIndex : -1;
  box->setCurrentIndex(index);
  box->setPlaceholderText(QString::fromStdString(control.Text));
  box->setEnabled(control.Enabled);
}

void ExportWindow::syncFromModel() {
  setWindowTitle(QString::fromStdString(model_.Caption));
  SyncComboBox(fontNumber_, model_.ComboBoxFontNumber);
  SyncComboBox(exportType_, model_.ComboBoxExportType);
  SyncComboBox(dataType_, model_.ComboBoxDataType);
  export_->setEnabled(model_.Button_Export.Enabled);
  copyClipboard_->setEnabled(model_.ButtonCopyClipboard.Enabled);
  cancel_->setEnabled(model_.Button_Cancel.Enabled);
  memo_->setEnabled(model_.MemoExport.Enabled);
  editLabel_->setEnabled(model_.EditLabel.Enabled);
  // setText moves the caret to the end, so writing back an equal text after each keystroke would
  // disturb typing in the middle of the field.
  if (editLabel_->text().toStdString() != model_.EditLabel.Text) {
    const QSignalBlocker blocker(editLabel_);
    editLabel_->setText(QString::fromStdString(model_.EditLabel.Text));
  }
  // The comparison uses the model's text as last received, since the widget's own copy has lost
  // its CRs and would differ every time.
  if (model_.MemoExport.Text != shownMemoText_) {
    shownMemoText_ = model_.MemoExport.Text;
    // The widget keeps lines apart by itself; a CR left in would show as a stray glyph.
    QString text = QString::fromStdString(shownMemoText_);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    memo_->setPlainText(text);
  }
  // This has to follow the text update, because setPlainText drops the selection.
  if (model_.MemoExport.SelectAllRequested) {
    model_.MemoExport.SelectAllRequested = false;
    memo_->selectAll();
  }
  // The flag is cleared before done, which syncs again and would otherwise meet the same request.
  if (model_.CloseRequested) {
    model_.CloseRequested = false;
    done(QDialog::Rejected);
  }
}

void ExportWindow::done(int result) {
  // If FormClose requests a close itself, the sync below calls done again; closing_ makes that
  // inner call skip FormClose.
  if (!closing_) {
    closing_ = true;
    model_.FormClose();
    syncFromModel();
    closing_ = false;
  }
  QDialog::done(result);
}

void ExportWindow::showEvent(QShowEvent* event) {
  syncFromModel();
  QDialog::showEvent(event);
}

bool ExportWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == memo_ && event->type() == QEvent::KeyPress) {
    const int typed = TypedCharacter(*static_cast<QKeyEvent*>(event));
    // Returning true keeps a key the model has handled from reaching the memo; other keys go on to
    // it as usual.
    if (typed >= 0 && model_.MemoExportKeyPress(static_cast<char>(typed))) {
      syncFromModel();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace tessarin
