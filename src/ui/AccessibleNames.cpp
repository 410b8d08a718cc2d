/*
 * Looks up spoken names for controls in a fixed table, and installs an accessibility factory that
 * gives the main window an interface leaving out its hidden children. That interface builds its
 * child list afresh for each query, so it holds no state that could go stale. A watcher object
 * filters the events of the window and its child widgets and announces each one shown or hidden.
 * The factory has to be installed before the main window's interface is first asked for, because
 * Qt caches one interface per object.
 */
#include "ui/AccessibleNames.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QChildEvent>
#include <QEvent>
#include <QWidget>
#include <utility>

namespace tessarin {

namespace {
constexpr std::pair<std::string_view, const char*> kNames[] = {
    {"I_fn", "Font map"},
    {"i_ch", "Editing grid"},
    {"i_view", "View"},
    {"i_chset", "Line fonts"},
    {"i_col", "Colour registers"},
    {"Ic1", "Drawing colour 1"},
    {"Ic2", "Drawing colour 2"},
    {"i_actcol", "Active colour"},
    // Not "About": the button that shows it is called so.
    {"i_abo", "About Atari Tessarin"},
    {"ImageMegacopy", "Font map paste preview"},
    {"ImageMegaCopyV", "View paste preview"},
    {"Shape1", "Font map selection frame"},
    {"Shape2", "Font map pointer frame"},
    {"Shape1v", "View selection frame"},
    {"Shape2v", "View pointer frame"},
    {"p_color_switch", "Recolour lists"},
    {"lb_cs1", "Recolour colour 1"},
    {"lb_cs2", "Recolour colour 2"},
    {"i_rec1", "Recolour swatch 1"},
    {"i_rec2", "Recolour swatch 2"},
    // The colour picker's; its palette box is "Palette", after its label.
    {"ImagePalette", "Palette colours"},
    {"ImageSelected", "Chosen colour"},
    // The picture conversion dialog's, under their labels "Picture: …" and "Result …".
    {"ImagePicture", "Picture"},
    {"ImageResult", "Result"},
    // The map window's.
    {"i_map", "Map area"},
    {"i_rows", "Map row fonts"},
    {"i_tiles", "Tile strip"},
};

// The match is exact and case-sensitive: "i_ch" gives "Editing grid", "I_CH" gives nullptr. Both
// public functions read nullptr as "no name of its own".
const char* Find(std::string_view controlName) {
  for (const auto& [control, name] : kNames)
    if (control == controlName) return name;
  return nullptr;
}

// Tells assistive technology that a child came or went, as it would be told of a widget
// made or destroyed: a client that keeps the tree finds it changed.
class VisibilityWatch : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ChildAdded) {
      QObject* child = static_cast<QChildEvent*>(event)->child();
      // The child may still be under construction when ChildAdded arrives, so only its widget flag
      // is read here. Installing the same filter twice on an object does not make it run twice.
      if (child->isWidgetType() && child != this) child->installEventFilter(this);
      return false;
    }
    // These two events follow a widget's own show or hide relative to its parent, the same state
    // that isHidden() reports in shown().
    const bool shown = event->type() == QEvent::ShowToParent;
    if ((shown || event->type() == QEvent::HideToParent) && QAccessible::isActive()) {
      QAccessibleEvent change(watched, shown ? QAccessible::ObjectCreated : QAccessible::ObjectDestroyed);
      QAccessible::updateAccessibility(&change);
    }
    return false;
  }
};

// A window whose children count only while they are not hidden.
class VisibleChildrenOnly : public QAccessibleWidget {
 public:
  explicit VisibleChildrenOnly(QWidget* window) : QAccessibleWidget(window, QAccessible::Client) {
    // Parented to the window, the watcher lives as long as the window does, not as long as this
    // interface.
    auto* watch = new VisibilityWatch(window);
    window->installEventFilter(watch);
    for (QObject* child : window->children())
      if (child->isWidgetType()) child->installEventFilter(watch);
  }

  int childCount() const override { return static_cast<int>(shown().size()); }
  QAccessibleInterface* child(int index) const override {
    // Indexes count the filtered list only: with A, hidden B and C, childCount() is 2, child(1) is
    // C and indexOfChild(C) is 1.
    const QList<QAccessibleInterface*> children = shown();
    return index >= 0 && index < children.size() ? children[index] : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const QList<QAccessibleInterface*> children = shown();
    for (int i = 0; i < children.size(); ++i)
      if (children[i] == child || (child && children[i]->object() == child->object())) return i;
    return -1;
  }

 private:
  QList<QAccessibleInterface*> shown() const {
    QList<QAccessibleInterface*> children;
    // The base class must be named here: the overrides call shown() themselves, so an unqualified
    // call would recurse without end.
    for (int i = 0, n = QAccessibleWidget::childCount(); i < n; ++i) {
      QAccessibleInterface* child = QAccessibleWidget::child(i);
      const auto* widget = child ? qobject_cast<const QWidget*>(child->object()) : nullptr;
      if (child && !(widget && widget->isHidden())) children.append(child);
    }
    return children;
  }
};

// Returning nullptr leaves the object to Qt's other factories, so every other class keeps its
// usual interface.
QAccessibleInterface* MainWindowInterface(const QString& key, QObject* object) {
  if (key != QLatin1String("tessarin::MainWindow") || !object->isWidgetType()) return nullptr;
  return new VisibleChildrenOnly(static_cast<QWidget*>(object));
}
}  // namespace

bool HasAccessibleName(std::string_view controlName) { return Find(controlName) != nullptr; }

QString AccessibleNameOf(std::string_view controlName) {
  const char* name = Find(controlName);
  // The view's size is passed along because a string_view need not end in a null character.
  return name ? QString::fromUtf8(name) : QString::fromUtf8(controlName.data(), static_cast<qsizetype>(controlName.size()));
}

void ShowOnlyVisibleWidgetsToAssistiveTechnology() {
  static const bool installed = [] {
    QAccessible::installFactory(MainWindowInterface);
    return true;
  }();
  (void)installed;
}

}  // namespace tessarin
