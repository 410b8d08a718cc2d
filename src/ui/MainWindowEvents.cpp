// Which model handler each widget's events go to.
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <cmath>

#include "ui/MainWindowImpl.h"
#include "ui/MouseInput.h"

namespace tessarin {

namespace {
using Click = void (*)(TMainForm&);

struct ClickHandler {
  const char* control;
  Click click;
};

const ClickHandler kClicks[] = {
    {"b_new", [](TMainForm& m) { m.b_newClick(); }},
    {"b_load1", [](TMainForm& m) { m.b_load1Click(); }},
    {"b_load2", [](TMainForm& m) { m.b_load2Click(); }},
    {"b_save1", [](TMainForm& m) { m.b_save1Click(); }},
    {"b_save2", [](TMainForm& m) { m.b_save2Click(); }},
    {"b_save1as", [](TMainForm& m) { m.b_save1asClick(); }},
    {"b_save2as", [](TMainForm& m) { m.b_save2asClick(); }},
    {"b_about", [](TMainForm& m) { m.b_aboutClick(); }},
    {"b_quit", [](TMainForm& m) { m.b_quitClick(); }},
    {"b_gfx", [](TMainForm& m) { m.b_gfxClick(); }},
    {"b_colorSwitch", [](TMainForm& m) { m.b_colorSwitchClick(); }},
    {"b_colorSwSetup", [](TMainForm& m) { m.b_colorSwSetupClick(); }},
    {"b_exportBMP", [](TMainForm& m) { m.b_exportBMPClick(); }},
    {"b_clrview", [](TMainForm& m) { m.b_clrviewClick(); }},
    {"b_lview", [](TMainForm& m) { m.b_lviewClick(); }},
    {"b_sview", [](TMainForm& m) { m.b_sviewClick(); }},
};

using Down = void (TMainForm::*)(TMouseButton, TShiftState, int, int);
using Move = void (TMainForm::*)(TShiftState, int, int);

struct MouseRoute {
  const char* control;
  Down down;
  Move move;
  Down up;
};

const MouseRoute kMouseRoutes[] = {
    {"I_fn", &TMainForm::I_fnMouseDown, &TMainForm::I_fnMouseMove, &TMainForm::I_fnMouseUp},
    {"i_ch", &TMainForm::i_chMouseDown, &TMainForm::i_chMouseMove, &TMainForm::i_chMouseUp},
    {"i_view", &TMainForm::i_viewMouseDown, &TMainForm::i_viewMouseMove, &TMainForm::i_viewMouseUp},
    {"i_chset", &TMainForm::i_chsetMouseDown, nullptr, nullptr},
    {"i_col", &TMainForm::i_colMouseDown, nullptr, nullptr},
    {"Ic1", &TMainForm::Ic1MouseDown, nullptr, nullptr},
    {"Ic2", &TMainForm::Ic2MouseDown, nullptr, nullptr},
    {"i_abo", &TMainForm::i_aboMouseDown, nullptr, nullptr},
    {"ImageMegacopy", &TMainForm::ImageMegacopyMouseDown, &TMainForm::ImageMegacopyMouseMove, nullptr},
    {"ImageMegaCopyV", &TMainForm::ImageMegaCopyVMouseDown, &TMainForm::ImageMegaCopyVMouseMove,
     nullptr},
    {"Shape1", &TMainForm::Shape1MouseDown, &TMainForm::Shape1MouseMove, &TMainForm::Shape1MouseUp},
    {"Shape2", &TMainForm::Shape2MouseDown, &TMainForm::Shape2MouseMove, &TMainForm::Shape2MouseUp},
    {"Shape1v", &TMainForm::Shape1vMouseDown, &TMainForm::Shape1vMouseMove, &TMainForm::Shape1vMouseUp},
    {"Shape2v", &TMainForm::Shape2vMouseDown, &TMainForm::Shape2vMouseMove, &TMainForm::Shape2vMouseUp},
};

// An image and the overlays over it, which the pointer leaves only together.
const char* const kFontMapArea[] = {"I_fn", "ImageMegacopy", "Shape1", "Shape2"};
const char* const kViewArea[] = {"i_view", "ImageMegaCopyV", "Shape1v", "Shape2v"};
}  // namespace

void MainWindow::connectButtons() {
  for (const auto& [control, widget] : impl_->widgets) {
    auto* button = qobject_cast<QAbstractButton*>(widget);
    if (!button || control->Kind == ControlKind::CheckBox) continue;
    if (TAction* action = model_.ActionOf(*control)) {
      connect(button, &QAbstractButton::clicked, this,
              [this, action] { run([this, action] { model_.ExecuteAction(*action); }); });
      continue;
    }
    for (const ClickHandler& handler : kClicks) {
      if (control->Name != handler.control) continue;
      const Click click = handler.click;
      connect(button, &QAbstractButton::clicked, this,
              [this, click] { run([this, click] { click(model_); }); });
    }
  }
  // "Enter text" acts on the press itself, with the Shift key of that moment.
  impl_->enterText = impl_->widget("b_enterText");
}

bool MainWindow::enterTextPressed(QObject* watched, QEvent* event) {
  if (!impl_->enterText || watched != impl_->enterText || !impl_->enterText->isEnabled()) return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  const auto button = ToMouseButton(mouse->button());
  if (!button) return false;
  TShiftState shift = ToShiftState(mouse->modifiers(), mouse->buttons());
  if (event->type() == QEvent::MouseButtonDblClick) shift |= ssDouble;
  const int x = static_cast<int>(std::floor(mouse->position().x()));
  const int y = static_cast<int>(std::floor(mouse->position().y()));
  run([&] { model_.b_enterTextMouseDown(*button, shift, x, y); });
  return true;
}

void MainWindow::connectInputs() {
  if (auto* mega = impl_->find<QToolButton>("SpeedButtonMegaCopy")) {
    connect(mega, &QToolButton::clicked, this, [this](bool checked) {
      run([this, checked] {
        model_.SpeedButtonMegaCopy.Down = checked;
        model_.SpeedButtonMegaCopyClick();
      });
    });
  }
  if (auto* box = impl_->find<QCheckBox>("CheckBox40bytes")) {
    connect(box, &QCheckBox::clicked, this,
            [this](bool checked) { run([this, checked] { model_.SetCheckBox40bytes(checked); }); });
  }
  if (auto* combo = impl_->find<QComboBox>("ComboBoxWriteMode")) {
    connect(combo, &QComboBox::activated, this,
            [this](int index) { run([this, index] { model_.ComboBoxWriteMode.ItemIndex = index; }); });
  }
  const auto list = [this](const char* name, TListControl& model, void (TMainForm::*click)()) {
    auto* widget = impl_->find<QListWidget>(name);
    if (!widget) return;
    connect(widget, &QListWidget::currentRowChanged, this, [this, &model, click](int row) {
      run([this, &model, click, row] {
        model.ItemIndex = row;
        (model_.*click)();
      });
    });
  };
  list("lb_cs1", model_.lb_cs1, &TMainForm::lb_cs1Click);
  list("lb_cs2", model_.lb_cs2, &TMainForm::lb_cs2Click);
}

void MainWindow::connectImages() {
  for (const MouseRoute& route : kMouseRoutes) {
    auto* area = impl_->find<ModelMouseArea>(route.control);
    if (!area) continue;
    MouseHandlers handlers;
    if (const Down down = route.down)
      handlers.down = [this, down](TMouseButton b, TShiftState s, int x, int y) {
        run([&] { (model_.*down)(b, s, x, y); });
      };
    if (const Move moved = route.move)
      handlers.move = [this, moved](TShiftState s, int x, int y) { run([&] { (model_.*moved)(s, x, y); }); };
    if (const Down up = route.up)
      handlers.up = [this, up](TMouseButton b, TShiftState s, int x, int y) {
        run([&] { (model_.*up)(b, s, x, y); });
      };
    area->setHandlers(std::move(handlers));
  }
  const auto group = [this](const auto& names, std::function<void()> left) {
    auto* hover = new HoverGroup(std::move(left), this);
    for (const char* name : names)
      if (auto* area = impl_->find<ModelMouseArea>(name)) hover->add(area);
  };
  group(kFontMapArea, [this] { run([this] { model_.Shape2MouseLeave(); }); });
  group(kViewArea, [this] {
    run([this] {
      model_.Shape2vMouseLeave();
      model_.i_viewMouseLeave();
    });
  });
}

}  // namespace tessarin
