/*
 * Builds the main window's state and carries its general commands. The constructor places the
 * controls, then says which pointer events the pictures take, then ties actions to handlers and
 * buttons to actions, and the later steps rely on the earlier ones. From then on an action, given
 * as an object or by name, goes through ExecuteAction, which checks that it is enabled and has the
 * control table run its handler. The rest keeps the caption in step with the font names, runs the
 * about banner and asks before quitting.
 */
#include <algorithm>
#include <initializer_list>

#include "Version.h"
#include "base/FilePaths.h"
#include "core/TMainForm.h"

namespace tessarin {

// Several helpers are handed other members here, and members are built in the order the class
// declares them, whatever the order of this list, so moving a declaration can hand a helper
// something not yet built. The size given to each image is its pixel buffer's and is repeated in
// its controls.Add call below; as the shell shows buffers 1:1, the two must change together.
TMainForm::TMainForm(Platform& p)
    : platform_(p),
      messages_(p, [this] { RepaintChanges(); }),
      paletteChoice(document, p, messages_, files.pathf),
      viewProgram(p, messages_),
      i_ch(160, 160),
      Ic1(49, 17),
      Ic2(49, 17),
      i_col(89, 56),
      i_actcol(49, 17),
      I_fn(512, 256),
      i_chset(15, 416),
      i_view(640, 416),
      i_abo(512, 128),
      // The previews are sized per block but never beyond the view, so their buffers
      // are allocated once at that size.
      ImageMegacopy(105, 105, 640, 416),
      ImageMegaCopyV(105, 105, 640, 416),
      i_rec1(49, 17),
      i_rec2(49, 17),
      tools([this](Cell cell, TMouseButton, TShiftState shift) { EditRegister(RegisterOfPanelCell(cell), shift); },
            [this](Cell, TMouseButton, TShiftState) { SwapDrawingColour(Ic1); },
            [this](Cell, TMouseButton, TShiftState) { SwapDrawingColour(Ic2); }, SpeedButtonMegaCopy.Down),
      about_(i_abo, Timer1, p, [this] { Timer1Timer(); }),
      megaCopyFrames_({I_fn, kFontMapGrid, Shape1, Shape2, ImageMegacopy},
                      {i_view, kViewGrid, Shape1v, Shape2v, ImageMegaCopyV}) {
  using K = ControlKind;

  // The order of the Add calls is the stacking order. A control names its parent by text, and its
  // place counts from that parent's corner: Ic2 at 232 in p_xx, itself at 113, lies at 345 in the
  // window.
  controls.Add(p_hh, "p_hh", K::Panel, "", 1, 0, 105, 177);
  controls.Add(b_new, "b_new", K::Button, "p_hh", 8, 6, 89, 22, "New");
  // The hints tell of the other way in: a file dropped on the window.
  controls.Add(b_load1, "b_load1", K::Button, "p_hh", 8, 30, 89, 22, "Load 1",
             "Load font 1, or both from a .fn2 (or drop the file on the window)");
  controls.Add(b_load2, "b_load2", K::Button, "p_hh", 8, 54, 89, 22, "Load 2",
             "Load font 2 (or drop the file on the lower half of the font map)");
  controls.Add(b_save1, "b_save1", K::Button, "p_hh", 8, 78, 56, 22, "Save 1");
  controls.Add(b_save1as, "b_save1as", K::Button, "p_hh", 66, 78, 31, 22, "as...");
  controls.Add(b_save2, "b_save2", K::Button, "p_hh", 8, 102, 56, 22, "Save 2");
  controls.Add(b_save2as, "b_save2as", K::Button, "p_hh", 66, 102, 31, 22, "as...");
  controls.Add(b_about, "b_about", K::Button, "p_hh", 8, 126, 89, 22, "About");
  controls.Add(b_quit, "b_quit", K::Button, "p_hh", 8, 150, 89, 22, "Quit");
  // Save 1 and Save 2 appear once the fonts have names.
  b_save1.Visible = false;
  b_save2.Visible = false;

  controls.Add(p_xx, "p_xx", K::Panel, "", 113, 0, 289, 177);
  controls.Add(i_ch, "i_ch", K::Image, "p_xx", 64, 8, 160, 160);
  controls.Add(Ic1, "Ic1", K::Image, "p_xx", 8, 8, 49, 17);
  controls.Add(Ic2, "Ic2", K::Image, "p_xx", 232, 8, 49, 17);
  Ic1.Tag = 3;
  Ic2.Tag = 4;
  // Two columns of buttons beside the editing grid.
  const auto left = [](int row) { return 30 + 18 * row; };
  // Row 0 lies at 30 and row 7 at 30 + 18 * 7 = 156. Buttons 17 high leave one pixel between rows,
  // and the last ends at 173, inside the panel's 177. The left column leaves rows 4 and 5 empty,
  // so that RES D and CPY stand level with RES S and PST.
  controls.Add(b_rol, "b_rol", K::Button, "p_xx", 8, left(0), 49, 17, "ROL", "Rotate Left (R)");
  controls.Add(b_hmir, "b_hmir", K::Button, "p_xx", 8, left(1), 49, 17, "H MIR", "Horizontal Mirror (M)");
  controls.Add(b_shl, "b_shl", K::Button, "p_xx", 8, left(2), 49, 17, "SHL", "Shift Left");
  controls.Add(b_shd, "b_shd", K::Button, "p_xx", 8, left(3), 49, 17, "SHD", "Shift Down");
  controls.Add(b_resd, "b_resd", K::Button, "p_xx", 8, left(6), 49, 17, "RES D", "Restore Default");
  controls.Add(b_cpy, "b_cpy", K::Button, "p_xx", 8, left(7), 49, 17, "CPY", "Copy To Clipboard");
  controls.Add(b_ror, "b_ror", K::Button, "p_xx", 232, left(0), 49, 17, "ROR", "Rotate Right (Shift+R)");
  controls.Add(b_vmir, "b_vmir", K::Button, "p_xx", 232, left(1), 49, 17, "V MIR", "Vertical Mirror (Shift+M)");
  controls.Add(b_shr, "b_shr", K::Button, "p_xx", 232, left(2), 49, 17, "SHR", "Shift Right");
  controls.Add(b_shu, "b_shu", K::Button, "p_xx", 232, left(3), 49, 17, "SHU", "Shift Up");
  controls.Add(b_inv, "b_inv", K::Button, "p_xx", 232, left(4), 49, 17, "INV", "Invert (i)");
  controls.Add(b_clr, "b_clr", K::Button, "p_xx", 232, left(5), 49, 17, "CLR", "Clear");
  controls.Add(b_ress, "b_ress", K::Button, "p_xx", 232, left(6), 49, 17, "RES S", "Restore Last Saved");
  controls.Add(b_pst, "b_pst", K::Button, "p_xx", 232, left(7), 49, 17, "PST", "Paste From Clipboard");

  controls.Add(p_zz, "p_zz", K::Panel, "", 409, 0, 105, 177);
  controls.Add(b_gfx, "b_gfx", K::Button, "p_zz", 8, 8, 89, 25, "Change GFX", "Graphics 0 <--> 12");
  controls.Add(i_col, "i_col", K::Image, "p_zz", 8, 40, 89, 56, "", "Shift+Click to restore default");
  controls.Add(b_colorSwitch, "b_colorSwitch", K::Button, "p_zz", 8, 104, 64, 25, "Recolor",
             "Exchange the two colours chosen in the recolour lists");
  controls.Add(b_colorSwSetup, "b_colorSwSetup", K::SpeedButton, "p_zz", 75, 105, 22, 22, "",
             "Show or hide the recolour lists");
  // Neither button carries an action, so no action's state enables them; code that makes
  // recolouring available has to set Enabled on both itself.
  b_colorSwitch.Enabled = false;
  b_colorSwSetup.Enabled = false;
  controls.Add(b_exportBMP, "b_exportBMP", K::Button, "p_zz", 8, 140, 89, 25, "Export font");

  controls.Add(p_status, "p_status", K::Panel, "", -1, 179, 515, 25);
  controls.Add(l_char, "l_char", K::Label, "p_status", 8, 6, 110, 13, "Char: Font 1 $00 #0");
  controls.Add(ComboBoxWriteMode, "ComboBoxWriteMode", K::ComboBox, "p_status", 120, 2, 72, 21);
  ComboBoxWriteMode.Items = {"Rewrite", "Insert"};
  // A list starts with ItemIndex -1, nothing chosen, so the first entry is chosen here.
  ComboBoxWriteMode.ItemIndex = 0;
  controls.Add(l_col, "l_col", K::Label, "p_status", 198, 6, 32, 13, "Color:");
  controls.Add(i_actcol, "i_actcol", K::Image, "p_status", 232, 6, 49, 17);
  controls.Add(SpeedButtonUndo, "SpeedButtonUndo", K::SpeedButton, "p_status", 315, 1, 22, 22, "",
             "Undo Font Change");
  controls.Add(SpeedButtonRedo, "SpeedButtonRedo", K::SpeedButton, "p_status", 344, 1, 22, 22, "",
             "Redo Font Change");
  controls.Add(SpeedButtonMegaCopy, "SpeedButtonMegaCopy", K::SpeedButton, "p_status", 376, 1, 88, 22,
             "Mega Copy", "Toggle MegaCopy Mode");
  SpeedButtonMegaCopy.Toggle = true;

  controls.Add(I_fn, "I_fn", K::Image, "", 2, 208, 512, 256);
  // The strip ends at 535, one pixel short of the view at 536, and shares its top and height, so a
  // y in the strip is the same y in the view.
  controls.Add(i_chset, "i_chset", K::Image, "", 520, 0, 15, 416, "", "Click to switch font");
  controls.Add(i_view, "i_view", K::Image, "", 536, 0, 640, 416);
  controls.Add(b_enterText, "b_enterText", K::Button, "", 520, 416, 89, 25, "Enter text",
             "Text to clipboard, hold SHIFT while clicking to inverse");
  b_enterText.Enabled = false;
  controls.Add(CheckBox40bytes, "CheckBox40bytes", K::CheckBox, "", 696, 422, 66, 17, "40 Bytes");
  controls.Add(b_clrview, "b_clrview", K::Button, "", 768, 416, 89, 25, "Clear View");
  controls.Add(b_lview, "b_lview", K::Button, "", 864, 416, 89, 25, "Load View",
             "Load a view file (or drop it on the window)");
  controls.Add(b_sview, "b_sview", K::Button, "", 960, 416, 89, 25, "Save View");

  // The previews and frames are added after the font map and the view because they lie over them;
  // added earlier, they would be stacked underneath.
  controls.Add(ImageMegacopy, "ImageMegacopy", K::Image, "", 26, 256, 105, 105);
  controls.Add(ImageMegaCopyV, "ImageMegaCopyV", K::Image, "", 560, 296, 105, 105);
  // PlaceControl leaves Visible at its default of true, so whatever is to start out of sight has
  // to be hidden explicitly, as here and further down.
  ImageMegacopy.Visible = false;
  ImageMegaCopyV.Visible = false;
  // The frame begins 2 pixels outside the font map's corner at 2, 208, and its side of 20 is 16 +
  // 2 * 2, so it encloses the 16 x 16 square at the map's top-left.
  controls.Add(Shape1, "Shape1", K::Shape, "", 0, 206, 20, 20);
  controls.Add(Shape2, "Shape2", K::Shape, "", 26, 206, 20, 20);
  controls.Add(Shape1v, "Shape1v", K::Shape, "", 714, 8, 20, 20);
  controls.Add(Shape2v, "Shape2v", K::Shape, "", 740, 8, 20, 20);
  Shape1.PenColor = clRed;
  Shape2.PenColor = clBlue;
  Shape1v.PenColor = clRed;
  Shape2v.PenColor = clBlue;
  Shape2.Visible = Shape1v.Visible = Shape2v.Visible = false;

  // The banner covers 536 to 1048 across and 136 to 264 down, wholly within the view, and so it
  // too must come after the view.
  controls.Add(i_abo, "i_abo", K::Image, "", 536, 136, 512, 128);
  i_abo.Visible = false;

  controls.Add(p_color_switch, "p_color_switch", K::Panel, "", 544, 8, 153, 97);
  p_color_switch.Visible = false;
  controls.Add(lb_cs1, "lb_cs1", K::ListBox, "p_color_switch", 8, 4, 65, 65);
  controls.Add(lb_cs2, "lb_cs2", K::ListBox, "p_color_switch", 80, 4, 65, 65);
  controls.Add(i_rec1, "i_rec1", K::Image, "p_color_switch", 8, 74, 49, 17);
  controls.Add(i_rec2, "i_rec2", K::Image, "p_color_switch", 80, 74, 49, 17);

  // Only the interval is set; the timer itself starts switched off. The banner was given the timer
  // in the initialiser list.
  Timer1.Interval = 5000;

  // The pictures' and frames' handlers; every button, box and list takes clicks, but
  // "Enter text", which acts on the press with the Shift key of that moment.
  for (TControl* c : std::initializer_list<TControl*>{&I_fn, &i_ch, &i_view, &Shape1, &Shape2, &Shape1v, &Shape2v})
    c->Takes = kTakesDrag;
  // These loops must follow the Add calls, since Add sets Takes for a button: b_enterText has
  // kTakesClick by now, and the plain assignment replaces it, so one press does not count twice.
  // The images i_actcol, i_rec1 and i_rec2 are in none of the three loops, which leave their Takes
  // at 0.
  for (TControl* c : std::initializer_list<TControl*>{&i_chset, &i_col, &Ic1, &Ic2, &i_abo, &b_enterText})
    c->Takes = kTakesMouseDown;
  for (TControl* c : std::initializer_list<TControl*>{&ImageMegacopy, &ImageMegaCopyV})
    c->Takes = kTakesMouseDown | kTakesMouseMove;

  // The list passed to AddAction decides which actions are switched on and off together. The name
  // is the key that ExecuteAction looks up, spelled exactly; of two actions with one name, only
  // the first would be found that way.
  auto& normal = ActionListNormalModeOnly;
  controls.AddAction(Previous_char, normal, "Previous_char", "Previous_char", "Previous Character", ",", 0,
                     [this] { Previous_charExecute(); });
  controls.AddAction(Next_char, normal, "Next_char", "Next_char", "Next Character", ".", 0,
                     [this] { Next_charExecute(); });
  controls.AddAction(Rotate_left, normal, "Rotate_left", "ROL", "Rotate Left (R)", "R", 2,
                     [this] { Rotate_leftExecute(); });
  controls.AddAction(Rotate_right, normal, "Rotate_right", "ROR", "Rotate Right (Shift+R)", "Shift+R", 2,
                     [this] { Rotate_rightExecute(); });
  controls.AddAction(Mirror_horizontal, normal, "Mirror_horizontal", "H MIR", "Horizontal Mirror (M)", "M", 1,
                     [this] { Mirror_horizontalExecute(); });
  controls.AddAction(Mirror_vertical, normal, "Mirror_vertical", "V MIR", "Vertical Mirror (Shift+M)", "Shift+M", 1,
                     [this] { Mirror_verticalExecute(); });
  controls.AddAction(Color1, normal, "Color1", "Color1", "Draw with PF0", "1", 0,
                     [this] { Color1Execute(); });
  controls.AddAction(Color2, normal, "Color2", "Color2", "Draw with PF1", "2", 0,
                     [this] { Color2Execute(); });
  controls.AddAction(Color3, normal, "Color3", "Color3", "Draw with PF2", "3", 0,
                     [this] { Color3Execute(); });
  // With an empty shortcut no key reaches the action; it runs from the button that carries it, or
  // by name.
  controls.AddAction(Shift_left, normal, "Shift_left", "Shift_left", "Shift Left", "", 1,
                     [this] { Shift_leftExecute(); });
  // The handler is the button's own click method, while the button b_shr carries this action. So
  // b_shrClick has to do the work itself: if it executed the action instead, the two would call
  // each other without end. The same holds for the other actions below whose handlers are click
  // methods.
  controls.AddAction(Shift_right, normal, "Shift_right", "Shift_right", "Shift Right", "", 1,
                     [this] { b_shrClick(); });
  controls.AddAction(Shift_up, normal, "Shift_up", "Shift_up", "Shift Up", "", 1,
                     [this] { b_shuClick(); });
  controls.AddAction(Shift_down, normal, "Shift_down", "Shift_down", "Shift Down", "", 1,
                     [this] { b_shdClick(); });
  // The key sequence "I" means the key without Shift, which is why the hint writes it as a small
  // i.
  controls.AddAction(Invert, normal, "Invert", "Invert", "Invert (i)", "I", 2,
                     [this] { b_invClick(); });
  controls.AddAction(Clear, normal, "Clear", "Clear", "Clear", "", 1,
                     [this] { b_clrClick(); });
  controls.AddAction(Restore_default, normal, "Restore_default", "RES D", "Restore Default", "", 0,
                     [this] { b_resdClick(); });
  controls.AddAction(Restore_lastSaved, normal, "Restore_lastSaved", "RES S", "Restore Last Saved", "", 0,
                     [this] { b_ressClick(); });
  // From here on the actions go into the second list, so switching the normal-mode list as a whole
  // leaves undo, the clipboard, Escape and the window's larger commands as they are.
  controls.AddAction(Undo_Font, ActionList2, "Undo_Font", "Undo_Font", "Undo Font Change", "Ctrl+Z", 0,
                     [this] { Undo_FontExecute(); });
  controls.AddAction(Redo_Font, ActionList2, "Redo_Font", "Redo_Font", "Redo Font Change", "Ctrl+Y", 0,
                     [this] { Redo_FontExecute(); });
  controls.AddAction(Clipboard_copy, ActionList2, "Clipboard_copy", "CPY", "Copy To Clipboard", "Ctrl+C", 0,
                     [this] { Clipboard_copyExecute(); });
  controls.AddAction(Clipboard_paste, ActionList2, "Clipboard_paste", "PST", "Paste From Clipboard", "Ctrl+V", 0,
                     [this] { b_pstClick(); });
  controls.AddAction(EscapePressed, ActionList2, "EscapePressed", "EscapePressed", "", "Esc", 0,
                     [this] { EscapePressedExecute(); });
  controls.AddAction(Export_viewProgram, ActionList2, "Export_viewProgram", "Export view as program\u2026",
                     "Write the view as a program for the Atari (.xex)", "Ctrl+E", 0,
                     [this] { Export_viewProgramExecute(); });
  controls.AddAction(Run_viewProgram, ActionList2, "Run_viewProgram", "Run view in emulator",
                     "Run the view as a program in the emulator", "Ctrl+R", 0,
                     [this] { Run_viewProgramExecute(); });
  // The handler returns only when the conversion dialog has closed, and ExecuteAction's repaint
  // object lives until then. That is why ConvertPictureFile calls RepaintChanges itself before it
  // shows the dialog.
  controls.AddAction(Convert_picture, ActionList2, "Convert_picture", "Convert picture\u2026",
                     "Convert a PNG or BMP picture of a screen into fonts and a view", "Ctrl+I", 0,
                     [this] { Convert_pictureExecute(); });
  controls.AddAction(Map_window, ActionList2, "Map_window", "Map\u2026",
                     "Open the map window: a level of many screens built of the fonts' characters and tiles", "Ctrl+M", 0,
                     [this] { Map_windowExecute(); });
  // There is nothing to undo or redo yet, and an action is enabled unless told otherwise. The two
  // speed buttons carry these actions and are enabled with them.
  Undo_Font.Enabled = false;
  Redo_Font.Enabled = false;
  // The buttons beside the grid and on the status bar run their actions.
  const std::pair<TControl*, TAction*> carried[] = {
      {&b_rol, &Rotate_left}, {&b_ror, &Rotate_right}, {&b_hmir, &Mirror_horizontal}, {&b_vmir, &Mirror_vertical},
      {&b_shl, &Shift_left}, {&b_shr, &Shift_right}, {&b_shu, &Shift_up}, {&b_shd, &Shift_down}, {&b_inv, &Invert},
      {&b_clr, &Clear}, {&b_resd, &Restore_default}, {&b_ress, &Restore_lastSaved}, {&b_cpy, &Clipboard_copy},
      {&b_pst, &Clipboard_paste}, {&SpeedButtonUndo, &Undo_Font}, {&SpeedButtonRedo, &Redo_Font}};
  // The table keeps the addresses of the members, not of the pairs, so the array may be local.
  // Actions absent from it, such as Previous_char and Color1, have no button tied to them here.
  for (const auto& [button, action] : carried) controls.Carries(*button, *action);
  // No font has a name yet, so both sides of the slash are left blank; UpdateFormCaption later
  // writes the names there.
  Caption = std::string(kProgramTitle) + " v" + GetExeVersionText() + " - /";
  RouteKeyboardCursors();
}

// This is the only check of Enabled on the way to the handler, because ControlTable::Run ignores
// it; calling Run directly would run a disabled action. False means that the action was disabled
// or is not in this window's table, and a disabled one is turned away before the repaint object
// exists.
bool TMainForm::ExecuteAction(TAction& action) {
  if (!action.Enabled) return false;
  const RepaintWhenDone repaint(*this);
  return controls.Run(action);
}

// An unknown name gives a null action and so false, the same answer as for a disabled one.
bool TMainForm::ExecuteAction(std::string_view name) {
  TAction* action = controls.FindAction(name);
  return action && ExecuteAction(*action);
}

// ---- caption and version ----

void TMainForm::GetExeVersion(std::uint16_t& major, std::uint16_t& minor, std::uint16_t& release,
                              std::uint16_t& build) const {
  // Each part is held in 16 bits, so a version macro of 65536 would arrive as 0.
  major = TESSARIN_VERSION_MAJOR;
  minor = TESSARIN_VERSION_MINOR;
  release = TESSARIN_VERSION_PATCH;
  build = TESSARIN_VERSION_TWEAK;
}

std::string TMainForm::GetExeVersionText() const {
  std::uint16_t major = 0, minor = 0, release = 0, build = 0;
  GetExeVersion(major, minor, release, build);
  return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(release) + "." +
         std::to_string(build);
}

// Nothing here watches the names, so code that changes a font's name calls this afterwards, as
// ConvertPictureFile does once it has cleared both. The caption then ends in "(not saved)/(not
// saved)".
void TMainForm::UpdateFormCaption() {
  // A font that has no file yet says so in its place.
  const auto shown = [](const std::string& name) { return name.empty() ? std::string("(not saved)") : DisplayFileName(name); };
  Caption = std::string(kProgramTitle) + " v" + GetExeVersionText() + " - " + shown(document.fname1()) + "/" +
            shown(document.fname2());
  // The buttons are shown at the first call and not hidden again here, even when a name is empty,
  // so saving stays possible for fonts that have no file yet.
  b_save1.Visible = true;
  b_save2.Visible = true;
}

// True says only that the target was handed to the platform, not that anything opened; no result
// comes back from openUrl here.
bool TMainForm::OpenInShell(const std::string& target) {
  platform_.openUrl(target);
  return true;
}

// ---- about banner ----

void TMainForm::b_aboutClick() { about_.Toggle(); }

// Any mouse button anywhere on the banner counts, since the arguments are ignored. The banner is
// hidden at once instead of staying until its timer fires.
void TMainForm::i_aboMouseDown(TMouseButton, TShiftState, int, int) {
  OpenInShell(AboutBanner::kHomePage);
  about_.Hide();
}

// The banner was also given a callback that ends here, so TimerFired must not call that callback
// itself, or the two would go round without end.
void TMainForm::Timer1Timer() { about_.TimerFired(); }

// ---- quitting ----

void TMainForm::ConfirmQuit() {
  // On any answer but yes nothing happens and the editor carries on.
  if (messages_.Ask("Are you sure you wanna quit?")) platform_.terminate();
}

void TMainForm::b_quitClick() { ConfirmQuit(); }

// The answer is false even when the user agrees to quit, because ConfirmQuit has then already
// asked the platform to terminate. Returning true would let the window close after the user had
// said no.
bool TMainForm::FormCloseQuery() {
  ConfirmQuit();
  return false;
}

}  // namespace tessarin
