#pragma once
// The main window's model: all editor state for the whole run, the state of the controls
// its behaviour depends on, and every handler. The handlers are defined in the folder of
// the subsystem they belong to (display/, editing/, view/, fonts/, clipboard/, export/).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Controls.h"
#include "base/FileIO.h"
#include "document/FontMemory.h"
#include "core/Platform.h"
#include "base/Canvas.h"
#include "document/Palette.h"
#include "editing/UndoRing.h"

namespace tessarin {

class TAtariColorSelectorForm;
class TExportWindowForm;

enum class TMegaCopyStatus { None, Selecting, Selected, Pasting };

struct TImage : TControl {
  Canvas Picture;
  TImage(int width, int height, int capacityWidth = 0, int capacityHeight = 0)
      : Picture(width, height, capacityWidth, capacityHeight) {}
};

// The view's size in cells and the font map's.
constexpr int kViewColumns = 40;
constexpr int kViewLines = 26;
constexpr int kMapColumns = 32;
constexpr int kMapRows = 16;

// Register labels written on swatches, then the items of the recolour lists.
extern const std::array<const char*, 10> kRegisterLabels;
extern const std::array<Byte, 6> kDefaultRegisters;

class TMainForm {
 public:
  explicit TMainForm(Platform& platform);
  TMainForm(const TMainForm&) = delete;
  TMainForm& operator=(const TMainForm&) = delete;

  // ---- editor state, in the order of the state table ----
  std::array<Byte, kViewLines> chsline{};  // font of each view line: 1 or 2
  std::string pathf;                      // working folder for dialogs, with a trailing '/'
  std::string fname1;
  std::string fname2;
  bool gfx = false;  // false: Graphics 0, true: Graphics 12
  Byte ac = 0;       // colour register the left button draws with in Graphics 12 (2, 3 or 4)
  std::array<Byte, 6> cpal{};  // LUM, BAK, PF0, PF1, PF2, PF3
  std::uint16_t selectedCharacterIndex = 0;
  std::array<Byte, kViewColumns * kViewLines> vw{};  // cell (x, y) at 26*x + y
  std::int32_t clx = 0, cly = 0;
  std::int32_t clxv = 0, clyv = 0;
  bool clck = false;
  TMouseButton ButtonHeld = TMouseButton::mbLeft;
  bool clckv = false;
  std::string clipboardLocal;
  TMegaCopyStatus megaCopyStatus = TMegaCopyStatus::None;
  TMyPalette palette{};
  TRect copyRange{};
  TPoint copyTarget{};
  std::string fortyBytes;
  FontMemory ft{};
  TUndoRing history;  // undoBuffer, undoBufferFlags, undoBufferIndex

  Byte& cell(int x, int y) { return vw[static_cast<std::size_t>(26 * x + y)]; }
  Byte cell(int x, int y) const { return vw[static_cast<std::size_t>(26 * x + y)]; }

  // Where the program's own files are looked for ("Default.fnt"); the executable's folder.
  std::string programFolder;

  // ---- the window and its controls ----
  std::string Caption;
  // Text colour and ground of the line-font strip's digits.
  Pixel chsetTextColor = 0xFF000000u;
  Pixel chsetGroundColor = 0xFFFFFFFFu;
  int ClientWidth = 1048;
  int ClientHeight = 465;

  TControl p_hh, b_new, b_load1, b_load2, b_save1, b_save2, b_save1as, b_save2as, b_about, b_quit;
  TControl p_xx;
  TImage i_ch, Ic1, Ic2;
  TControl b_rol, b_ror, b_hmir, b_vmir, b_shl, b_shr, b_shu, b_shd, b_inv, b_clr, b_resd, b_ress,
      b_cpy, b_pst;
  TControl p_zz, b_gfx;
  TImage i_col;
  TControl b_colorSwitch;
  TSpeedButton b_colorSwSetup;
  TControl b_exportBMP;
  TControl p_status, l_char;
  TListControl ComboBoxWriteMode;
  TControl l_col;
  TImage i_actcol;
  TSpeedButton SpeedButtonUndo, SpeedButtonRedo, SpeedButtonMegaCopy;
  TImage I_fn, i_chset, i_view, i_abo;
  TControl b_enterText;
  TCheckBox CheckBox40bytes;
  TControl b_clrview, b_lview, b_sview;
  TShape Shape1, Shape2, Shape1v, Shape2v;
  TImage ImageMegacopy, ImageMegaCopyV;
  TControl p_color_switch;
  TListControl lb_cs1, lb_cs2;
  TImage i_rec1, i_rec2;
  TTimer Timer1;

  // Actions, with the list each belongs to.
  TAction Previous_char, Next_char, Rotate_left, Rotate_right, Mirror_horizontal, Mirror_vertical,
      Color1, Color2, Color3, Shift_left, Shift_right, Shift_up, Shift_down, Invert, Clear,
      Restore_default, Restore_lastSaved;
  TAction Undo_Font, Redo_Font, Clipboard_copy, Clipboard_paste, EscapePressed;
  std::vector<TAction*> ActionListNormalModeOnly;
  std::vector<TAction*> ActionList2;

  // Every control with its kind and parent, in creation (stacking) order.
  const std::vector<TControl*>& Controls() const { return controls_; }
  TControl* FindControl(std::string_view name) const;
  TAction* FindAction(std::string_view name);
  // The action a button carries, or null.
  TAction* ActionOf(const TControl& button);
  // Runs an action's handler when the action is enabled; returns whether it ran.
  bool ExecuteAction(TAction& action);
  bool ExecuteAction(std::string_view name);
  // The normal-mode list's own hook, asked first: it handles nothing, so every action
  // runs its own handler.
  void ActionListNormalModeOnlyExecute(TAction& action, bool& handled);

  // The other windows, created after this one.
  TAtariColorSelectorForm* AtariColorSelectorForm = nullptr;
  TExportWindowForm* ExportWindowForm = nullptr;

  Platform& platform;

  // ---- program entry, caption, about banner, quit ----
  void GetExeVersion(std::uint16_t& major, std::uint16_t& minor, std::uint16_t& release,
                     std::uint16_t& build) const;
  std::string GetExeVersionText() const;
  void UpdateFormCaption();
  bool OpenInShell(const std::string& target);
  void ConfirmQuit();
  void b_aboutClick();
  void i_aboMouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void Timer1Timer();
  void b_quitClick();
  bool FormCloseQuery();  // always false: closing goes through the quit question
  void SetTimer1Enabled(bool enabled);

  // ---- start-up and New ----
  void FormCreate(const std::vector<std::string>& arguments);
  bool ExtractResourceFiles();  // false when a file could not be written (already reported)
  void b_newClick();

  // ---- palette and colour registers ----
  bool LoadPalette();  // false when the file could not be read (already reported)
  void default_pal();
  void redrawpal();
  void DrawColorLabel(Canvas& image, int x, int y, std::uint32_t swatchColor, int label);
  void Ic1MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void Ic2MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void SetColor(int colorNum);
  void i_colMouseDown(TMouseButton button, TShiftState shift, int x, int y);

  // ---- rendering ----
  Pixel RegisterPixel(int reg) const { return ToPixel(palette[cpal[static_cast<std::size_t>(reg)]]); }
  void RedrawSet();
  void redrawchar();
  void grid();
  void redrawview();
  void redrawviewchar();
  void RedrawLineTypes();
  // Both return false, drawing nothing more, when a text is too short or not hexadecimal.
  bool DrawChar(Canvas& target, std::string_view data, std::string_view chr, int x, int y, bool gr0,
                int pixelsize);
  bool DrawChars(Canvas& target, std::string_view data, std::string_view chars, int x, int y,
                 int dataWidth, int dataHeight, bool gr0, int pixelsize);

  // ---- font map and character editor ----
  void I_fnMouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void I_fnMouseMove(TShiftState shift, int x, int y);
  void I_fnMouseUp(TMouseButton button, TShiftState shift, int x, int y);
  void I_fnMouseEnter() {}
  bool MouseValidFont(int x, int y) const;
  void Shape1MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void Shape1MouseMove(TShiftState shift, int x, int y);
  void Shape1MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  void Shape2MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void Shape2MouseMove(TShiftState shift, int x, int y);
  void Shape2MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  void Shape2MouseLeave();
  void SetCharCursor();
  void Previous_charExecute();
  void Next_charExecute();
  void FormMouseWheel(TShiftState shift, int wheelDelta, bool& handled);
  void i_chMouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void i_chMouseMove(TShiftState shift, int x, int y);
  void i_chMouseUp(TMouseButton button, TShiftState shift, int x, int y);
  void DoChar();
  void b_gfxClick();
  void RevalidateCharButtons();
  void Color1Execute();
  void Color2Execute();
  void Color3Execute();
  bool MegaCopyOn() const { return SpeedButtonMegaCopy.Down; }

  // ---- transforms and recolouring ----
  void Rotate_leftExecute();
  void Rotate_rightExecute();
  void Mirror_horizontalExecute();
  void Mirror_verticalExecute();
  void Shift_leftExecute();
  void b_shrClick();
  void b_shuClick();
  void b_shdClick();
  void b_invClick();
  void b_clrClick();
  void ColorSwitch(int idx1, int idx2);
  void b_colorSwitchClick();
  void b_colorSwSetupClick();
  void lb_cs1Click();
  void lb_cs2Click();

  // ---- undo history ----
  void Add2UndoInitial();
  void Add2Undo(bool difference);
  void Add2UndoFullDifferenceScan();
  bool CharacterEdited() const;
  std::uint16_t GetPrevUndoIndex() const;
  void UpdateUndoButtons(bool edited);
  bool Undo();
  bool Redo();
  void Undo_FontExecute() { Undo(); }
  void Redo_FontExecute() { Redo(); }

  // ---- view ----
  void DefaultView();
  Byte GetActualViewWidth() const;
  bool MouseValidView(int x, int y) const;
  void i_viewMouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void i_viewMouseMove(TShiftState shift, int x, int y);
  void i_viewMouseUp(TMouseButton button, TShiftState shift, int x, int y);
  void i_viewMouseLeave();
  void i_chsetMouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void b_clrviewClick();
  // Sets the check box and runs its reaction (the user's click, or a view file).
  void SetCheckBox40bytes(bool checked);
  void CheckBox40bytesClick();
  void Shape1vMouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void Shape1vMouseMove(TShiftState shift, int x, int y);
  void Shape1vMouseUp(TMouseButton button, TShiftState shift, int x, int y);
  void Shape2vMouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void Shape2vMouseMove(TShiftState shift, int x, int y);
  void Shape2vMouseUp(TMouseButton button, TShiftState shift, int x, int y);
  void Shape2vMouseLeave();

  // ---- view files ----
  // Done: loaded. Refused: the file was not taken ("Viewfile broken", too old); the caller
  // goes on. Failed: an I/O error or a bad hexadecimal pair stopped the load midway; the
  // caller stops too. Every message has been shown already.
  enum class ViewLoad { Done, Refused, Failed };
  ViewLoad LoadViewFile(const std::string& fileName, bool forceLoadFont);
  bool SaveViewFile(const std::string& fileName);
  Byte NearestAtariColor(Byte red, Byte green, Byte blue) const;
  void b_lviewClick();
  void b_sviewClick();

  // ---- font files ----
  IoStatus Load_font(const std::string& filename, int number);
  void b_load1Click();
  void b_load2Click();
  bool b_save1Click();
  bool b_save2Click();
  void b_save1asClick();
  void b_save2asClick();
  void b_resdClick();
  void b_ressClick();

  // ---- clipboard and MegaCopy ----
  void Clipboard_copyBlock();
  void Clipboard_copyText(const std::u16string& text, bool inverse);
  // False when the paste stopped at a bad hexadecimal pair (reported), which leaves a
  // MegaCopy paste armed.
  bool Clipboard_pasteBlock(bool toView);
  void Clipboard_copyExecute() { Clipboard_copyBlock(); }
  void b_pstClick();
  void b_enterTextMouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void SpeedButtonMegaCopyClick();  // after the button's Down has changed
  void ResetMegaCopyStatus();
  void EscapePressedExecute();
  void RevalidateClipboard();
  void ImageMegacopyMouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void ImageMegacopyMouseMove(TShiftState shift, int x, int y);
  void ImageMegaCopyVMouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void ImageMegaCopyVMouseMove(TShiftState shift, int x, int y);

  // ---- export ----
  void b_exportBMPClick();

  // ---- messages ----
  void ShowMessage(const std::string& text);
  void ShowError(const std::string& text);  // a failed file operation: the system's text
  bool Ask(const std::string& text);        // a Yes/No question titled "Atari Tessarin"

 private:
  void AddControl(TControl& control, std::string name, ControlKind kind, std::string parent, int left,
                  int top, int width, int height, std::string caption = {}, std::string hint = {});
  void AddAction(TAction& action, std::vector<TAction*>& list, std::string name, std::string caption,
                 std::string hint, std::string shortcut, int tag);
  void SelectCell(int cell);  // the re-selection call other operations use
  void MegaCopyFontMouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void MegaCopyViewMouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void MegaCopyMouseMove(bool inView, int x, int y);
  void MegaCopyMouseUp(bool inView, int x, int y);
  void FinishTransform(bool wholeView = false);
  void RestoreCharacter(const std::string& fileName);
  bool SaveFont(int font, const std::string& fileName);
  void SaveFontAs(int font);
  void RefreshAfterFontLoad();
  bool RecolourSwatch(TImage& swatch, const TListControl& list);
  bool ReadBinaryView(const std::string& fileName, const std::string& ext);
  bool ReadRawView(const std::string& fileName);
  bool WriteRawView(const std::string& fileName);
  void RedrawAfterViewLoad();
  void ShowPartialCharacter();
  void ShowPartialViewLoad();

  std::vector<TControl*> controls_;
  std::vector<std::pair<TAction*, std::function<void()>>> handlers_;
  std::vector<std::pair<const TControl*, TAction*>> buttonActions_;
};

// Screen code of a character byte typed by the user.
Byte AtariConvertChar(Byte character);

}  // namespace tessarin
