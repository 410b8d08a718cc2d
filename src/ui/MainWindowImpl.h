#pragma once
// What the main window's shell keeps about its widgets; shared by its source files.
#include <QAction>
#include <QPointer>
#include <string_view>
#include <utility>
#include <vector>

#include "core/TMainForm.h"
#include "ui/FrameWidget.h"
#include "ui/HoverGroup.h"
#include "ui/ImageWidget.h"
#include "ui/MainWindow.h"

namespace tessarin {

struct MainWindow::Impl {
  // Every control's widget, in the model's stacking order.
  std::vector<std::pair<TControl*, QWidget*>> widgets;
  std::vector<std::pair<TImage*, ImageWidget*>> images;
  std::vector<FrameWidget*> frames;
  std::vector<std::pair<TAction*, QAction*>> actions;
  QWidget* enterText = nullptr;
  bool syncing = false;
  Wiring wiring;

  // A route's widget, written down as connected for the events given, or as a name that
  // finds none.
  template <class W>
  W* route(std::string_view name, unsigned takes) {
    W* found = find<W>(name);
    if (found)
      wiring.routed.emplace_back(std::string(name), takes);
    else
      wiring.unknown.emplace_back(name);
    return found;
  }

  QWidget* widget(std::string_view name) const {
    for (const auto& [control, w] : widgets)
      if (control->Name == name) return w;
    return nullptr;
  }
  template <class W>
  W* find(std::string_view name) const {
    return qobject_cast<W*>(widget(name));
  }
};

}  // namespace tessarin
