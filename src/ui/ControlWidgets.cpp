/*
 * Creates the Qt widget that stands for a model control and copies the control's state onto it.
 * Creation does the one-time set-up, such as the object name, the text format or whether a button
 * is checkable; place, caption, items and visibility arrive with the first SyncControl and are
 * refreshed by each later one. Both steps switch on the control's Kind and cast the control down
 * to match, so Kind must agree with the object's real type. Data flows one way here, from control
 * to widget.
 */
#include "ui/ControlWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <algorithm>

#include "ui/SpeedButtonIcons.h"

namespace tessarin {

namespace {
// In pixels, and the same for every row whatever the font.
constexpr int kListItemHeight = 13;

QString Text(const std::string& text) { return QString::fromStdString(text); }

QWidget* CreatePanel(QWidget* parent) {
  auto* panel = new QFrame(parent);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  // Panels lying over the view must hide it.
  panel->setAutoFillBackground(true);
  return panel;
}

// Whether an icon exists for the control's name settles the button style here, and SyncKindState
// later reads that style to decide if the caption is to be written.
QWidget* CreateSpeedButton(const TSpeedButton& control, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setCheckable(control.Toggle);
  const QIcon icon = SpeedButtonIcon(control.Name);
  if (!icon.isNull()) {
    button->setIcon(icon);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // A picture button still needs a name for assistive technology.
    button->setAccessibleName(Text(control.Hint));
  } else {
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  }
  return button;
}

QWidget* CreateLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  // Plain text keeps a caption containing markup characters from being rendered as rich text.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

QWidget* CreateList(QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setUniformItemSizes(true);
  // A click below the last item would clear the highlight while the choice stays.
  QObject::connect(list, &QListWidget::itemSelectionChanged, list, [list] {
    // Selecting the item emits this signal again, but by then the selection is no longer empty, so
    // the second round does nothing.
    if (list->selectedItems().isEmpty() && list->currentItem()) list->currentItem()->setSelected(true);
  });
  return list;
}

QWidget* CreateMemo(const TMemo& control, QWidget* parent) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setReadOnly(control.ReadOnly);
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  return memo;
}

void SyncItems(QComboBox* combo, const TListControl& control) {
  QStringList items;
  for (const auto& item : control.Items) items << Text(item);
  QStringList shown;
  for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
  // The items are rebuilt only when their texts differ. Clearing drops the current choice and
  // refilling an empty box may select its first item, so the index is compared and set after this
  // step.
  if (items != shown) {
    combo->clear();
    combo->addItems(items);
  }
  // Qt shows the placeholder while no item is current, that is, when ItemIndex is -1.
  combo->setPlaceholderText(Text(control.Text));
  if (combo->currentIndex() != control.ItemIndex) combo->setCurrentIndex(control.ItemIndex);
}

void SyncItems(QListWidget* list, const TListControl& control) {
  QStringList items;
  for (const auto& item : control.Items) items << Text(item);
  QStringList shown;
  for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
  if (items != shown) {
    list->clear();
    for (const QString& text : items) {
      // Constructing the item with the list as parent appends it and hands it over to the list.
      auto* item = new QListWidgetItem(text, list);
      // Both frame edges come off the width: a control 120 wide with a frame of 1 gives rows of
      // 118. The lower bound of 0 covers a control narrower than its frame.
      item->setSizeHint(QSize(std::max(0, control.Width - 2 * list->frameWidth()), kListItemHeight));
    }
  }
  if (list->currentRow() != control.ItemIndex) list->setCurrentRow(control.ItemIndex);
}

// Each setter runs only on a difference, and a widget of an unexpected class is passed over by its
// failed qobject_cast.
void SyncKindState(const TControl& control, QWidget* widget) {
  const QString caption = Text(control.Caption);
  switch (control.Kind) {
    case ControlKind::Button:
      if (auto* b = qobject_cast<QPushButton*>(widget); b && b->text() != caption) b->setText(caption);
      break;
    case ControlKind::SpeedButton: {
      const auto& speed = static_cast<const TSpeedButton&>(control);
      auto* b = qobject_cast<QToolButton*>(widget);
      if (!b) break;
      // A button with an icon keeps its caption out; only text buttons show it.
      if (b->toolButtonStyle() == Qt::ToolButtonTextOnly && b->text() != caption) b->setText(caption);
      if (speed.Toggle && b->isChecked() != speed.Down) b->setChecked(speed.Down);
      break;
    }
    case ControlKind::Label:
      if (auto* l = qobject_cast<QLabel*>(widget); l && l->text() != caption) l->setText(caption);
      break;
    case ControlKind::CheckBox: {
      const auto& box = static_cast<const TCheckBox&>(control);
      auto* c = qobject_cast<QCheckBox*>(widget);
      if (!c) break;
      if (c->text() != caption) c->setText(caption);
      if (c->isChecked() != box.Checked) c->setChecked(box.Checked);
      break;
    }
    case ControlKind::ComboBox:
      if (auto* c = qobject_cast<QComboBox*>(widget)) SyncItems(c, static_cast<const TListControl&>(control));
      break;
    case ControlKind::ListBox:
      if (auto* l = qobject_cast<QListWidget*>(widget)) SyncItems(l, static_cast<const TListControl&>(control));
      break;
    case ControlKind::Memo: {
      const auto& memo = static_cast<const TMemo&>(control);
      auto* m = qobject_cast<QPlainTextEdit*>(widget);
      // Setting the text again would throw away the reader's cursor and scroll position, so equal
      // text is left alone.
      if (m && m->toPlainText() != Text(memo.Text)) m->setPlainText(Text(memo.Text));
      break;
    }
    case ControlKind::Edit: {
      const QString text = Text(static_cast<const TEdit&>(control).Text);
      // The comparison also protects typing: setText() moves the cursor to the end even when the
      // text is the same.
      if (auto* e = qobject_cast<QLineEdit*>(widget); e && e->text() != text) e->setText(text);
      break;
    }
    case ControlKind::Panel:
    case ControlKind::Image:
    case ControlKind::Shape:
      break;
  }
}
}  // namespace

// The parent owns the new widget. Image and Shape give nullptr, which callers must expect. A new
// kind needs a case here, or the null pointer reaches setObjectName below.
QWidget* CreateStandardWidget(const TControl& control, QWidget* parent) {
  QWidget* widget = nullptr;
  switch (control.Kind) {
    case ControlKind::Panel: widget = CreatePanel(parent); break;
    case ControlKind::Button: widget = new QPushButton(parent); break;
    case ControlKind::SpeedButton:
      widget = CreateSpeedButton(static_cast<const TSpeedButton&>(control), parent);
      break;
    case ControlKind::Label: widget = CreateLabel(parent); break;
    case ControlKind::ComboBox: widget = new QComboBox(parent); break;
    case ControlKind::CheckBox: widget = new QCheckBox(parent); break;
    case ControlKind::ListBox: widget = CreateList(parent); break;
    case ControlKind::Memo: widget = CreateMemo(static_cast<const TMemo&>(control), parent); break;
    case ControlKind::Edit: widget = new QLineEdit(parent); break;
    case ControlKind::Image:
    case ControlKind::Shape:
      return nullptr;
  }
  widget->setObjectName(Text(control.Name));
  return widget;
}

void SyncControl(const TControl& control, QWidget* widget, bool enabled, QPoint offset) {
  // The blocker holds until the function returns, so it covers the kind's state and the visibility
  // change as well.
  const QSignalBlocker blocker(widget);
  // An offset of (0, -40) puts a control with Top 300 at 260; the control itself is not changed.
  const QRect geometry(control.Left + offset.x(), control.Top + offset.y(), control.Width, control.Height);
  if (widget->geometry() != geometry) widget->setGeometry(geometry);
  if (widget->isEnabled() != enabled) widget->setEnabled(enabled);
  const QString hint = Text(control.Hint);
  if (widget->toolTip() != hint) widget->setToolTip(hint);
  SyncKindState(control, widget);
  // Equal values mean disagreement here, since one side says hidden and the other visible.
  // isHidden() is used because isVisible() is also false while just the parent is not shown.
  // Coming last, this shows a widget with its state already in place.
  if (widget->isHidden() == control.Visible) widget->setVisible(control.Visible);
}

}  // namespace tessarin
