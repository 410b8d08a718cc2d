// The keyboard: every action becomes a window-wide QAction, so its key works wherever the
// focus is in the window, and does nothing while the action is off. An action without a
// key is there all the same, for assistive technology and scripts to trigger.
#include "ui/MainWindowImpl.h"

namespace tessarin {

void MainWindow::buildShortcuts() {
  for (const auto* list : {&model_.ActionListNormalModeOnly, &model_.ActionList2}) {
    for (TAction* action : *list) {
      auto* qaction = new QAction(QString::fromStdString(action->Caption), this);
      qaction->setObjectName(QString::fromStdString(action->Name));
      qaction->setShortcut(QKeySequence(QString::fromStdString(action->ShortCut)));
      qaction->setShortcutContext(Qt::WindowShortcut);
      qaction->setEnabled(action->Enabled);
      connect(qaction, &QAction::triggered, this,
              [this, action] { run([this, action] { model_.ExecuteAction(*action); }); });
      addAction(qaction);
      impl_->actions.emplace_back(action, qaction);
    }
  }
}

}  // namespace tessarin
