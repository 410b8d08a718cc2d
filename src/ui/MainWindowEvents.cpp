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

// Pairs a control's name with a lambda that captures nothing, so it fits in a plain function
// pointer and the table can be constant. The name is resolved only when the buttons are connected;
// one that finds no widget of the wanted class is noted in wiring.unknown and skipped.
struct ClickHandler {
  const char* control;
  Click click;
};

// Buttons whose click calls a form method directly. A control listed here must not carry a TAction
// as well: connectButtons would then make both connections, and one click would run the action and
// the method.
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

using Down = void (*)(TMainForm&, TMouseButton, TShiftState, int, int);
using Move = void (*)(TMainForm&, TShiftState, int, int);

// A null pointer means that the control does not take that event. connectImages derives both the
// recorded kTakes bits and the installed handlers from these pointers, so the two agree. A release
// carries a button just as a press does, hence Down for the type of up.
struct MouseRoute {
  const char* control;
  Down down;
  Move move;
  Down up;
};

// Names are compared exactly, capitals included: "ImageMegacopy" and "ImageMegaCopyV" differ in
// more than the last letter. Each name must belong to a ModelMouseArea, or the cast in find gives
// null and the row is left unconnected.
const MouseRoute kMouseRoutes[] = {
    {"I_fn",
     [](TMainForm& m, TMouseButton b, TShiftState s, int x, int y) { m.I_fnMouseDown(b, s, x, y); },
     [](TMainForm& m, TShiftState s, int x, int y) { m.I_fnMouseMove(s, x, y); },
     [](TMainForm& m, TMouseButton b, TShiftState s, int x, int y) { m.I_fnMouseUp(b, s, x, y); }},
    {"i_ch",
     [](TMainForm& m, TMouseButton b, TShiftState s, int x, int y) { m.i_chMouseDown(b, s, x, y); },
     [](TMainForm& m, TShiftState s, int x, int y) { m.i_chMouseMove(s, x, y); },
     [](TMainForm& m, TMouseButton b, TShiftState s, int x, int y) { m.i_chMouseUp(b, s, x, y); }},
    {"i_view",
     [](TMainForm& m, TMouseButton b, TShiftState s, int x, int y) { m.i_viewMouseDown(b, s, x, y); },
     [](TMainForm& m, TShiftState s, int x, int y) { m.i_viewMouseMove(s, x, y); },
     [](TMainForm& m, TMouseButton b, TShiftState s, int x, int y) { m.i_viewMouseUp(b, s, x, y); }},
    {"i_chset",
     [](TMainForm& m, TMouseButton b, TShiftState s, int x, int y) { m.i_chsetMouseDown(b, s, x, y); },
     nullptr,
     nullptr},
    {"i_col",
     [](TMainForm& m, TMouseButton b, TShiftState s, int x, int y) { m.i_colMouseDown(b, s, x, y); },
     nullptr,
     nullptr},
    {"Ic1",
     [](TMainForm& m, TMouseButton b, TShiftState s, int x, int y) { m.Ic1MouseDown(b, s, x, y); },
     nullptr,
     nullptr},
    {"Ic2",
     [](TMainForm& m, TMouseButton b, TShiftState s, int x, int y) { m.Ic2MouseDown(b, s, x, y); },
     nullptr,
     nullptr},
    {"i_abo",
     [](TMainForm& m, TMouseButton b, TShiftState s, int x, int y) { m.i_aboMouseDown(b, s, x, y); },
     nullptr,
     nullptr},
    {"ImageMegacopy",
     [](TMainForm& m, TMouseButton b, TShiftState s, int x, int y) { m.ImageMegacopyMouseDown(b, s, x, y); },
     [](TMainForm& m, TShiftState s, int x, int y) { m.ImageMegacopyMouseMove(s, x, y); },
     nullptr},
    {"ImageMegaCopyV",
     [](TMainForm& m, TMouseButton b, TShiftState s, int x, int y) { m.ImageMegaCopyVMouseDown(b, s, x, y); },
     [](TMainForm& m, TShiftState s, int x, int y) { m.ImageMegaCopyVMouseMove(s, x, y); },
     nullptr},
    {"Shape1",
     [](TMainForm& m, TMouseButton b, TShiftState s, int x, int y) { m.Shape1MouseDown(b, s, x, y); },
     [](TMainForm& m, TShiftState s, int x, int y) { m.Shape1MouseMove(s, x, y); },
     [](TMainForm& m, TMouseButton b, TShiftState s, int x, int y) { m.Shape1MouseUp(b, s, x, y); }},
    {"Shape2",
     [](TMainForm& m, TMouseButton b, TShiftState s, int x, int y) { m.Shape2MouseDown(b, s, x, y); },
     [](TMainForm& m, TShiftState s, int x, int y) { m.Shape2MouseMove(s, x, y); },
     [](TMainForm& m, TMouseButton b, TShiftState s, int x, int y) { m.Shape2MouseUp(b, s, x, y); }},
    {"Shape1v",
     [](TMainForm& m, TMouseButton b, TShiftState s, int x, int y) { m.Shape1vMouseDown(b, s, x, y); },
     [](TMainForm& m, TShiftState s, int x, int y) { m.Shape1vMouseMove(s, x, y); },
     [](TMainForm& m, TMouseButton b, TShiftState s, int x, int y) { m.Shape1vMouseUp(b, s, x, y); }},
    {"Shape2v",
     [](TMainForm& m, TMouseButton b, TShiftState s, int x, int y) { m.Shape2vMouseDown(b, s, x, y); },
     [](TMainForm& m, TShiftState s, int x, int y) { m.Shape2vMouseMove(s, x, y); },
     [](TMainForm& m, TMouseButton b, TShiftState s, int x, int y) { m.Shape2vMouseUp(b, s, x, y); }},
};

// An image and the overlays over it, which the pointer leaves only together.
const char* const kFontMapArea[] = {"I_fn", "ImageMegacopy", "Shape1", "Shape2"};
const char* const kViewArea[] = {"i_view", "ImageMegaCopyV", "Shape1v", "Shape2v"};
}  // namespace

// Needs impl_->widgets filled first, since the first loop walks that list and route searches it.
// Run on an empty list, it would connect nothing and put the names in kClicks into wiring.unknown.
void MainWindow::connectButtons() {
  // The buttons that carry an action run it; the others have handlers of their own.
  for (const auto& [control, widget] : impl_->widgets) {
    // route is asked only when there is an action, so a control without one is not written down as
    // unknown. A control that has an action but is no QAbstractButton does end up there.
    TAction* action = model_.controls.ActionOf(*control);
    auto* button = action ? impl_->route<QAbstractButton>(control->Name, kTakesClick) : nullptr;
    if (!button) continue;
    connect(button, &QAbstractButton::clicked, this,
            [this, action] { run([this, action] { model_.ExecuteAction(*action); }); });
  }
  for (const ClickHandler& handler : kClicks) {
    auto* button = impl_->route<QAbstractButton>(handler.control, kTakesClick);
    if (!button) continue;
    const Click click = handler.click;
    connect(button, &QAbstractButton::clicked, this, [this, click] { run([this, click] { click(model_); }); });
  }
  // "Enter text" acts on the press itself, with the Shift key of that moment.
  impl_->enterText = impl_->route<QWidget>("b_enterText", kTakesMouseDown);
}

// Returns true once the press has been given to the model. Another widget, a disabled button or a
// mouse button without a model counterpart gives false, and the model is not called.
bool MainWindow::enterTextPressed(QObject* watched, QEvent* event) {
  if (!impl_->enterText || watched != impl_->enterText || !impl_->enterText->isEnabled()) return false;
  // The cast is unchecked, so the caller must pass mouse events only for this widget; the type is
  // looked at further down just to tell a double click from a press.
  auto* mouse = static_cast<QMouseEvent*>(event);
  const auto button = ToMouseButton(mouse->button());
  if (!button) return false;
  TShiftState shift = ToShiftState(mouse->modifiers(), mouse->buttons());
  // Qt delivers the second press of a double click as MouseButtonDblClick in place of a press. It
  // is handled as one more press, with ssDouble added to the modifiers and held buttons.
  if (event->type() == QEvent::MouseButtonDblClick) shift |= ssDouble;
  const QPoint at = PointerPixel(impl_->enterText, mouse);
  run([&] { model_.b_enterTextMouseDown(*button, shift, at.x(), at.y()); });
  return true;
}

// The signals for the buttons and the combo box are clicked and activated, which setChecked and
// setCurrentIndex do not emit, so copying model state into these widgets does not call the model
// back. The lists differ: currentRowChanged also fires when code sets the row.
void MainWindow::connectInputs() {
  if (auto* mega = impl_->route<QToolButton>("SpeedButtonMegaCopy", kTakesClick)) {
    connect(mega, &QToolButton::clicked, this,
            [this](bool checked) { run([this, checked] { model_.SpeedButtonMegaCopyClick(checked); }); });
  }
  if (auto* box = impl_->route<QCheckBox>("CheckBox40bytes", kTakesClick)) {
    connect(box, &QCheckBox::clicked, this,
            [this](bool checked) { run([this, checked] { model_.SetCheckBox40bytes(checked); }); });
  }
  if (auto* combo = impl_->route<QComboBox>("ComboBoxWriteMode", kTakesClick)) {
    connect(combo, &QComboBox::activated, this,
            [this](int index) { run([this, index] { model_.ComboBoxWriteModeChange(index); }); });
  }
  using Choose = void (*)(TMainForm&, int);
  // The model list is captured by reference in the click handler, so it has to be a member that
  // lives as long as the connection, as lb_cs1 and lb_cs2 of model_ do.
  const auto list = [this](const char* name, TListControl& model, Choose choose) {
    auto* widget = impl_->route<QListWidget>(name, kTakesClick);
    if (!widget) return;
    // Shared by both signals below. Qt reports row -1 when a list is left without a current item,
    // so a choose function can be handed -1.
    const auto chosen = [this, choose](int row) { run([this, choose, row] { choose(model_, row); }); };
    connect(widget, &QListWidget::currentRowChanged, this, chosen);
    // A click on the item already chosen repaints its swatch too: a register may have
    // changed since.
    connect(widget, &QListWidget::itemClicked, this, [widget, &model, chosen](QListWidgetItem* item) {
      // The row is compared with the model's ItemIndex and not with the widget's current row: the
      // press has normally moved the current row to the clicked item already, so that test would
      // tell nothing.
      if (const int row = widget->row(item); row == model.ItemIndex) chosen(row);
    });
  };
  list("lb_cs1", model_.lb_cs1, [](TMainForm& m, int row) { m.lb_cs1Click(row); });
  list("lb_cs2", model_.lb_cs2, [](TMainForm& m, int row) { m.lb_cs2Click(row); });
}

// Wires the images in three passes: mouse handlers from the table, keyboard cursors, then hover
// groups. Both impl_->widgets and impl_->images must be filled before.
void MainWindow::connectImages() {
  for (const MouseRoute& route : kMouseRoutes) {
    // Builds the event bits from the pointers present: "i_chset" gives kTakesMouseDown alone,
    // "ImageMegacopy" gives down and move, "Shape1" gives all three.
    const unsigned takes = (route.down ? kTakesMouseDown : 0) | (route.move ? kTakesMouseMove : 0) |
                           (route.up ? kTakesMouseUp : 0);
    auto* area = impl_->route<ModelMouseArea>(route.control, takes);
    if (!area) continue;
    // Members whose route pointer is null stay empty std::functions. The others capture the
    // function pointer by value, so they do not depend on the loop variable.
    MouseHandlers handlers;
    if (const Down down = route.down)
      handlers.down = [this, down](TMouseButton b, TShiftState s, int x, int y) {
        run([this, down, b, s, x, y] { down(model_, b, s, x, y); });
      };
    if (const Move moved = route.move)
      handlers.move = [this, moved](TShiftState s, int x, int y) {
        run([this, moved, s, x, y] { moved(model_, s, x, y); });
      };
    if (const Down up = route.up)
      handlers.up = [this, up](TMouseButton b, TShiftState s, int x, int y) {
        run([this, up, b, s, x, y] { up(model_, b, s, x, y); });
      };
    area->setHandlers(std::move(handlers));
  }
  // Every image with a keyboard cursor takes the focus from Tab and its keys.
  for (const auto& [picture, image] : impl_->images) {
    // Asked once, while connecting: an image with no cursor cell at this moment gets no keys, even
    // if it would have one later.
    if (!model_.cursors.CursorCell(*picture)) continue;
    // Refers to the TImage itself and not to the pair in the list, so the callbacks that keep it
    // do not depend on where the vector stores its elements.
    const TImage& shown = *picture;
    // Makes the handler for one direction: key(true) calls ImageKeyDown and key(false) calls
    // ImageKeyUp, with the same image.
    const auto key = [this, &shown](bool down) {
      return [this, &shown, down](TCursorKey k, TShiftState s) {
        run([this, &shown, down, k, s] { down ? model_.ImageKeyDown(shown, k, s) : model_.ImageKeyUp(shown, k, s); });
      };
    };
    // The cell and the text are looked up anew at each call, so they follow the cursor as it
    // moves. These two queries go straight to the model, without run.
    image->setCursorKeys({key(true), key(false), [this, &shown] { return model_.cursors.CursorCell(shown); },
                          [this, &shown] { return model_.cursors.CursorText(shown); }});
    impl_->wiring.keys.push_back(picture->Name);
  }
  // Leaving is no event of its own: a hover group hears it of the areas it joins.
  const auto group = [this](const auto& names, std::function<void()> left) {
    auto* hover = new HoverGroup(std::move(left), this);
    // The areas were already routed by the table above. Asking again with 0 adds a second entry
    // without event bits to wiring.routed, so a reader of that list must expect the same name
    // twice.
    for (const char* name : names)
      if (auto* area = impl_->route<ModelMouseArea>(name, 0)) hover->add(area);
  };
  group(kFontMapArea, [this] { run([this] { model_.Shape2MouseLeave(); }); });
  // Both leave calls share one run, the overlay's before the image's.
  group(kViewArea, [this] {
    run([this] {
      model_.Shape2vMouseLeave();
      model_.i_viewMouseLeave();
    });
  });
}

}  // namespace tessarin
