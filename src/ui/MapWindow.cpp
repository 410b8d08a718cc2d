/*
 * Builds the map window and keeps it in step with TMapForm, which owns the state; the widgets hold
 * copies. Input handlers pass through MapWindow::run, which makes the model call, reports an
 * exception and then refreshes both windows. The canvas is given run as a function, so its own
 * events take the same path. buildMenus pairs QActions with the model's actions and check boxes in
 * actions_ and checks_, and syncFromModel walks these lists to copy enabled and checked states
 * back. The syncing_ flag ends a refresh that is set off from within another.
 */
#include "ui/MapWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "ui/MainWindow.h"
#include "ui/MouseInput.h"
#include "ui/PixelPainting.h"

namespace tessarin {

namespace {
// Right and Bottom are taken as exclusive edges: Left 10 and Right 42 give a width of 32, which
// covers pixels 10 to 41.
QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }
}  // namespace

// ---- the canvas ----

MapCanvas::MapCanvas(TMapForm& model, std::function<void(const std::function<void()>&)> run, QWidget* parent)
    : ImageWidget(model.i_map, parent), model_(model), run_(std::move(run)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // Keeps the layout from squeezing the canvas to nothing, as its size is what SetViewSize
  // receives.
  setMinimumSize(64, 64);
  setToolTip(QString::fromStdString(model.i_map.Hint));
}

// The base class paints the picture first; painted in the other order, the picture would cover the
// frame.
void MapCanvas::paintEvent(QPaintEvent* event) {
  ImageWidget::paintEvent(event);
  if (const auto frame = model_.SelectionFrame()) {
    QPainter painter(this);
    const QRect r = ToQRect(*frame);
    // The white ring lies one pixel outside the red one, so a frame at 10,10 of 32 by 32 gets its
    // white ring at 9,9 of 34 by 34. syncFromModel repaints a band worked out from this enlarged
    // rectangle, so a wider ring here needs a wider band there.
    FillRing(painter, r.adjusted(-1, -1, 1, 1), Qt::white);
    FillRing(painter, r, QColor(0xE0, 0x00, 0x00));
  }
}

void MapCanvas::resizeEvent(QResizeEvent* event) {
  ImageWidget::resizeEvent(event);
  const QSize size = event->size();
  // Going through run_ also brings the refresh that recomputes the scroll ranges, which depend on
  // the size of the picture in sight.
  run_([this, size] { model_.SetViewSize(size.width(), size.height()); });
}

void MapCanvas::wheelEvent(QWheelEvent* event) {
  const QPoint at = event->position().toPoint();
  // The vertical turn wins and the horizontal one counts only when there is no vertical: an angle
  // of (120, -120) gives -120, while (120, 0) gives 120 and is marked with ssShift below. A purely
  // sideways turn thus reaches the model like a wheel turned with Shift held.
  const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
  TShiftState shift = ToShiftState(event->modifiers(), event->buttons());
  if (event->angleDelta().y() == 0 && event->angleDelta().x() != 0) shift |= ssShift;
  run_([&] { model_.MapMouseWheel(shift, delta, at.x(), at.y()); });
  // Accepted so that Qt does not offer the turn to the parent widget as well.
  event->accept();
}

void MapCanvas::leaveEvent(QEvent* event) {
  ImageWidget::leaveEvent(event);
  run_([this] { model_.MapMouseLeave(); });
}

// ---- the window ----

MapWindow::MapWindow(TMapForm& model, MainWindow& main) : QWidget(nullptr), model_(model), main_(main) {
  setObjectName("MapWindow");
  // Closing only hides the window, so the widgets and the pointers kept to them stay valid for the
  // next showing.
  setAttribute(Qt::WA_DeleteOnClose, false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);
  buildMenus(layout);

  const auto runner = [this](const std::function<void()>& call) { run(call); };
  auto* grid = new QGridLayout();
  grid->setSpacing(0);
  rows_ = new ImageWidget(model_.i_rows, this);
  rows_->setFixedWidth(TMapForm::kRowStripWidth);
  rows_->setToolTip(QString::fromStdString(model_.i_rows.Hint));
  // The inner lambdas here and below capture the event's arguments by reference. That holds
  // because run makes the call before it returns; a run that put calls off would read dead
  // variables.
  rows_->setHandlers({[this](TMouseButton b, TShiftState s, int x, int y) { run([&] { model_.RowsMouseDown(b, s, x, y); }); },
                      {}, {}});
  canvas_ = new MapCanvas(model_, runner, this);
  canvas_->setHandlers({[this](TMouseButton b, TShiftState s, int x, int y) { run([&] { model_.MapMouseDown(b, s, x, y); }); },
                        [this](TShiftState s, int x, int y) { run([&] { model_.MapMouseMove(s, x, y); }); },
                        [this](TMouseButton b, TShiftState s, int x, int y) { run([&] { model_.MapMouseUp(b, s, x, y); }); }});
  canvas_->setCursorKeys({[this](TCursorKey k, TShiftState s) { run([&] { model_.MapKeyDown(k, s); }); },
                          [this](TCursorKey k, TShiftState s) { run([&] { model_.MapKeyUp(k, s); }); },
                          [this] { return model_.KeyboardCursorCell(); },
                          [this] { return model_.KeyboardCursorText(); }});
  // A click on the map gives it the keys as well: the arrows then walk from there.
  canvas_->setFocusPolicy(Qt::StrongFocus);
  horizontal_ = new QScrollBar(Qt::Horizontal, this);
  vertical_ = new QScrollBar(Qt::Vertical, this);
  horizontal_->setObjectName("MapHorizontalScroll");
  vertical_->setObjectName("MapVerticalScroll");
  // Each bar passes on its own new value together with the other axis as the model has it now, so
  // moving one never disturbs the other.
  connect(horizontal_, &QScrollBar::valueChanged, this,
          [this](int value) { run([&] { model_.ScrollTo(value, model_.scrollY()); }); });
  connect(vertical_, &QScrollBar::valueChanged, this,
          [this](int value) { run([&] { model_.ScrollTo(model_.scrollX(), value); }); });
  grid->addWidget(rows_, 0, 0);
  grid->addWidget(canvas_, 0, 1);
  grid->addWidget(vertical_, 0, 2);
  // Placed in the canvas's column only, so the bar is as long as the canvas and does not reach
  // under the row strip.
  grid->addWidget(horizontal_, 1, 1);
  // The stretch of 1 gives the spare height to the map; the tile strip and the status line keep
  // theirs.
  layout->addLayout(grid, 1);

  tiles_ = new ImageWidget(model_.i_tiles, this);
  tiles_->setFixedHeight(TMapForm::kTileSlot);
  tiles_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  tiles_->setToolTip(QString::fromStdString(model_.i_tiles.Hint));
  tiles_->setHandlers({[this](TMouseButton b, TShiftState s, int x, int y) { run([&] { model_.TilesMouseDown(b, s, x, y); }); },
                       {}, {}});
  tiles_->installEventFilter(this);  // its wheel scrolls the set
  layout->addWidget(tiles_);
  status_ = new QLabel(this);
  status_->setObjectName("MapStatus");
  // Holds the height of one text line even while the status is empty, so the canvas is not resized
  // when a text comes or goes.
  status_->setMinimumHeight(status_->fontMetrics().height() + 4);
  layout->addWidget(status_);
  resize(900, 640);
  // Must come last: it uses the canvas, both strips, the scroll bars and the status label, which
  // are null until created above.
  syncFromModel();
}

MapWindow::~MapWindow() {
  // The canvas lets go of Space as it loses the focus on the way out: nothing is to reach
  // the model, or this window's actions, by then.
  canvas_->setCursorKeys({});
  canvas_->setHandlers({});
}

// Makes the QAction for a model action and records the pair in actions_, through which action()
// finds it and syncFromModel updates it. The address of the TAction is kept, so it must live as
// long as the window; the handler is copied into the connection.
QAction* MapWindow::addAction(TAction& action, const std::function<void()>& handler, bool checkable) {
  auto* qaction = new QAction(QString::fromStdString(action.Caption), this);
  qaction->setObjectName(QString::fromStdString(action.Name));
  if (!action.ShortCut.empty()) qaction->setShortcut(QKeySequence(QString::fromStdString(action.ShortCut)));
  qaction->setShortcutContext(Qt::WindowShortcut);
  qaction->setToolTip(QString::fromStdString(action.Hint));
  qaction->setStatusTip(QString::fromStdString(action.Hint));
  qaction->setCheckable(checkable);
  connect(qaction, &QAction::triggered, this, [this, handler] { run(handler); });
  // Qualified because this class's own addAction hides the inherited ones. Adding it to the window
  // itself lets the shortcut work without relying on a menu.
  QWidget::addAction(qaction);
  actions_.emplace_back(&action, qaction);
  return qaction;
}

// Compares addresses, not names, and gives null for an action that was never added. buildMenus
// uses the result unchecked for the tool bar, so those actions must be in a menu first.
QAction* MapWindow::action(const TAction& action) const {
  for (const auto& [a, q] : actions_)
    if (a == &action) return q;
  return nullptr;
}

void MapWindow::buildMenus(QVBoxLayout* layout) {
  // A name for the form itself and not for a local copy, so the handlers that capture it by
  // reference stay valid after this method returns.
  TMapForm& m = model_;
  auto* bar = new QMenuBar(this);
  layout->setMenuBar(bar);
  QMenu* file = bar->addMenu("&Map");
  file->addAction(addAction(m.Map_new, [&m] { m.Map_newExecute(); }));
  file->addAction(addAction(m.Map_load, [&m] { m.Map_loadExecute(); }));
  file->addAction(addAction(m.Map_save, [&m] { m.Map_saveExecute(); }));
  file->addAction(addAction(m.Map_saveAs, [&m] { m.Map_saveAsExecute(); }));
  file->addSeparator();
  file->addAction(addAction(m.Map_export, [&m] { m.Map_exportExecute(); }));
  // Made by hand because it mirrors a TCheckBox and not a TAction; it goes into checks_, where
  // syncFromModel copies the checked state.
  auto* exportTiles = new QAction(QString::fromStdString(m.CheckBoxExportTiles.Caption), this);
  exportTiles->setObjectName(QString::fromStdString(m.CheckBoxExportTiles.Name));
  exportTiles->setCheckable(true);
  exportTiles->setToolTip(QString::fromStdString(m.CheckBoxExportTiles.Hint));
  // triggered comes from the user's choice and not from setChecked, so the refresh does not write
  // the state back to the model.
  connect(exportTiles, &QAction::triggered, this,
          [this](bool on) { run([&] { model_.CheckBoxExportTiles.Checked = on; }); });
  checks_.emplace_back(&m.CheckBoxExportTiles, exportTiles);
  file->addAction(exportTiles);
  file->addAction(addAction(m.Map_exportProgram, [&m] { m.Map_exportProgramExecute(); }));
  file->addAction(addAction(m.Map_run, [&m] { m.Map_runExecute(); }));
  file->addSeparator();
  file->addAction(addAction(m.Map_resize, [&m] { m.Map_resizeExecute(); }));
  file->addAction(addAction(m.Map_storeAsCells, [&m] { m.Map_storeAsCellsExecute(); }));
  file->addAction(addAction(m.Map_viewIntoMap, [&m] { m.Map_viewIntoMapExecute(); }));
  file->addAction(addAction(m.Map_mapIntoView, [&m] { m.Map_mapIntoViewExecute(); }));

  QMenu* edit = bar->addMenu("&Edit");
  edit->addAction(addAction(m.Map_undo, [&m] { m.Map_undoExecute(); }));
  edit->addAction(addAction(m.Map_redo, [&m] { m.Map_redoExecute(); }));
  edit->addSeparator();
  edit->addAction(addAction(m.Map_copy, [&m] { m.Map_copyExecute(); }));
  edit->addAction(addAction(m.Map_paste, [&m] { m.Map_pasteExecute(); }));

  QMenu* tiles = bar->addMenu("&Tiles");
  tiles->addAction(addAction(m.Tile_replace, [&m] { m.Tile_replaceExecute(); }));
  tiles->addAction(addAction(m.Tile_delete, [&m] { m.Tile_deleteExecute(); }));
  tiles->addAction(addAction(m.Tile_left, [&m] { m.Tile_leftExecute(); }));
  tiles->addAction(addAction(m.Tile_right, [&m] { m.Tile_rightExecute(); }));

  QMenu* view = bar->addMenu("&View");
  view->addAction(addAction(m.Zoom_in, [&m] { m.Zoom_inExecute(); }));
  view->addAction(addAction(m.Zoom_out, [&m] { m.Zoom_outExecute(); }));
  // Ctrl+= zooms in as well: on most keyboards "+" is Shift+"=".
  auto* zoomIn = new QAction(this);
  zoomIn->setShortcut(QKeySequence("Ctrl+="));
  connect(zoomIn, &QAction::triggered, this, [this] { run([this] { model_.Zoom_inExecute(); }); });
  // In no menu and on no bar, so the window has to own it for its shortcut to be heard.
  QWidget::addAction(zoomIn);
  for (TCheckBox* box : {&m.CheckBoxCellGrid, &m.CheckBoxTileGrid}) {
    auto* toggle = new QAction(QString::fromStdString(box->Caption), this);
    toggle->setObjectName(QString::fromStdString(box->Name));
    toggle->setCheckable(true);
    toggle->setToolTip(QString::fromStdString(box->Hint));
    connect(toggle, &QAction::triggered, this, [this, box] {
      // The click methods take no state, unlike the export toggle's direct write. The refresh
      // after the call sets the check mark from the model's Checked, whatever the QAction switched
      // itself to.
      run([&] { box == &model_.CheckBoxCellGrid ? model_.CheckBoxCellGridClick() : model_.CheckBoxTileGridClick(); });
    });
    checks_.emplace_back(box, toggle);
    view->addAction(toggle);
  }

  // The tools on a bar of their own, one chosen at a time.
  auto* toolbar = new QToolBar(this);
  toolbar->setObjectName("MapTools");
  toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // Exclusive by default: checking one tool unchecks the one before, and clicking the chosen tool
  // again leaves it chosen.
  auto* group = new QActionGroup(this);
  const std::pair<TAction*, MapToolKind> tools[] = {{&m.Tool_pen, MapToolKind::Pen},
                                                    {&m.Tool_rectangle, MapToolKind::Rectangle},
                                                    {&m.Tool_fill, MapToolKind::Fill},
                                                    {&m.Tool_makeTile, MapToolKind::MakeTile}};
  for (const auto& [a, kind] : tools) {
    QAction* q = addAction(*a, [&m, kind = kind] { m.SelectTool(kind); }, true);
    group->addAction(q);
    toolbar->addAction(q);
  }
  toolbar->addSeparator();
  // The same QActions as in the menus, not copies, so enabling and captions need to be kept up in
  // one place only.
  toolbar->addAction(action(m.Zoom_out));
  toolbar->addAction(action(m.Zoom_in));
  // Of the check boxes gathered so far, only the two grid toggles go on the bar; the export option
  // stays in the menu.
  for (const auto& [box, q] : checks_)
    if (box != &m.CheckBoxExportTiles) toolbar->addAction(q);
  toolbar->addSeparator();
  toolbar->addAction(action(m.Tile_left));
  toolbar->addAction(action(m.Tile_right));
  toolbar->addAction(action(m.Tile_replace));
  toolbar->addAction(action(m.Tile_delete));
  layout->addWidget(toolbar);
}

// Returning true stops the wheel event before the tile strip sees it; everything else takes the
// usual path.
bool MapWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tiles_ && event->type() == QEvent::Wheel) {
    const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
    run([&] { model_.TilesMouseWheel(delta); });
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// The refresh also follows a call that threw, since the model may have changed before the error.
// Only exceptions derived from std::exception are caught, and the message box is closed before the
// windows are brought up to date.
void MapWindow::run(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& error) {
    QMessageBox::critical(this, "Atari Tessarin", QString::fromUtf8(error.what()));
  }
  // The main window shows what the map's edit did there (the undo buttons, a picked
  // character), and hands on to this window.
  main_.syncFromModel();
  syncFromModel();
}

// Most values are compared before being set, which spares needless repaints. Calls made while a
// refresh is under way return at once.
void MapWindow::syncFromModel() {
  if (syncing_) return;
  syncing_ = true;
  const QString title = QString::fromStdString(model_.Caption);
  if (windowTitle() != title) setWindowTitle(title);
  const QString status = QString::fromStdString(model_.l_status.Caption);
  if (status_->text() != status) status_->setText(status);
  for (const auto& [action, qaction] : actions_)
    if (qaction->isEnabled() != action->Enabled) qaction->setEnabled(action->Enabled);
  // Checks the tool the model has chosen. setChecked does not emit triggered, so SelectTool is not
  // called back from here.
  for (const auto& [a, q] : actions_) {
    if (a == &model_.Tool_pen) q->setChecked(model_.tool == MapToolKind::Pen);
    if (a == &model_.Tool_rectangle) q->setChecked(model_.tool == MapToolKind::Rectangle);
    if (a == &model_.Tool_fill) q->setChecked(model_.tool == MapToolKind::Fill);
    if (a == &model_.Tool_makeTile) q->setChecked(model_.tool == MapToolKind::MakeTile);
  }
  for (const auto& [box, q] : checks_)
    if (q->isChecked() != box->Checked) q->setChecked(box->Checked);
  // The scroll bars: the map's size less what is in sight.
  const Canvas& view = model_.i_map.Picture;
  // With 2000 pixels of content and 600 shown the bar runs from 0 to 1400; with 400 of content the
  // difference is negative and is held at 0, leaving nothing to scroll. The subtraction is done in
  // 64 bits before narrowing to int.
  const auto range = [](QScrollBar* bar, std::int64_t content, int shown, int value, int step) {
    // Both setRange, which may clamp the old value, and setValue can emit valueChanged; unblocked,
    // that would send ScrollTo back to the model in the middle of the refresh.
    const QSignalBlocker quiet(bar);
    bar->setRange(0, static_cast<int>(std::max<std::int64_t>(0, content - shown)));
    bar->setPageStep(shown);
    bar->setSingleStep(step);
    // Set after the range, because a value is clamped to the range in force: 300 set while the
    // maximum is still 100 would become 100.
    bar->setValue(value);
  };
  range(horizontal_, model_.contentWidth(), view.width(), model_.scrollX(), model_.cellPixels());
  range(vertical_, model_.contentHeight(), view.height(), model_.scrollY(), model_.cellPixels());
  canvas_->syncPicture();
  // The selection's frame is drawn over the picture: where it was and where it is now.
  const auto frame = model_.SelectionFrame();
  // Enlarged by one pixel to take in the white ring of paintEvent; without a selection it is an
  // empty rectangle.
  const QRect shown = frame ? ToQRect(*frame).adjusted(-1, -1, 1, 1) : QRect();
  if (shown != frameShown_) {
    // Goes over the old place to erase the frame and the new one to draw it. For a rectangle
    // starting at 9 the band starts at 8 and the part cut out at 11, so pixels 8 to 10 are
    // repainted on that side, which include the starts of both rings.
    for (const QRect& r : {frameShown_, shown})
      if (!r.isEmpty()) {
        // Only the frame's ring, not what lies inside it.
        canvas_->update(QRegion(r.adjusted(-1, -1, 1, 1)).subtracted(QRegion(r.adjusted(2, 2, -2, -2))));
      }
    // Kept so that the next refresh knows which frame to erase.
    frameShown_ = shown;
  }
  rows_->syncPicture();
  tiles_->syncPicture();
  syncing_ = false;
}

}  // namespace tessarin
