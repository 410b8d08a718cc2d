#pragma once
// The main window's model: its controls and their layout, its actions, and the handlers and
// operations under their own names. What is not the window's is composed, each in a class of
// its own: the document it edits, the undo history, the edit session and the tools its
// pictures' events go to, the keyboard cursors, the names and folders of the files
// (EditorFiles), the session's palette, the view program's runs, the about banner, MegaCopy's
// frames and the message boxes. The handlers are defined in the folder of the subsystem they
// belong to (display/, editing/, view/, fonts/, clipboard/, export/, convertdialog/) and
// forward to those classes.
//
// Handlers change the document and the editor state; the pictures follow by themselves:
// each handler repaints, when it returns, what the document's record of changes and the
// editor's own record name (RepaintChanges), in the one order in which the pictures depend
// on each other (the view copies its cells from the font map).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "clipboard/MegaCopyFrames.h"
#include "core/ControlTable.h"
#include "core/Controls.h"
#include "core/EditorFiles.h"
#include "core/Messages.h"
#include "core/Platform.h"
#include "display/AboutBanner.h"
#include "display/PaletteChoice.h"
#include "document/Document.h"
#include "document/UndoHistory.h"
#include "editing/EditorTools.h"
#include "editing/PictureCursors.h"
#include "formats/FileKinds.h"
#include "tools/EditSession.h"
#include "view/ViewProgramRunner.h"

namespace tessarin {

class TAtariColorSelectorForm;
class TConvertPictureForm;
class TExportWindowForm;
class TMapForm;

class TMainForm {
  // The map window edits this window's document, through its session, its history and its
  // messages, as a second view of the one editor.
  friend class TMapForm;

 public:
  explicit TMainForm(Platform& platform);
  TMainForm(const TMainForm&) = delete;
  TMainForm& operator=(const TMainForm&) = delete;

 private:
  // The dialogs, messages, clipboard and timer of the desktop.
  Platform& platform_;

 public:
  // ---- what the window edits, and the editor's state ----
  // The fonts and their names, registers and mode, the view, the palette.
  Document document;
  Byte ac = 0;  // colour register the left button draws with in Graphics 12 (2, 3 or 4)
  std::uint16_t selectedCharacterIndex = 0;
  std::string clipboardLocal;
  // Every change a user action made, a step an action; Undo_Font and Redo_Font walk it.
  UndoHistory history;
  // The working folder (pathf), the start folder and the data folder, and the fonts' names.
  EditorFiles files;

 private:
  // What the tools ask of the window: selecting, the frames over the pictures, the paste.
  class Host final : public ToolHost {
   public:
    explicit Host(TMainForm& form) : form_(form) {}
    void selectCharacter(int characterIndex) override;
    void pixelDrawn(Cell pixel) override;
    void selectionStarted(Picture picture, Cell first) override;
    void selectionSpans(Picture picture, int columns, int rows) override;
    void selectionCleared() override;
    void showPasteTarget(Picture picture, Cell target) override;
    void hidePasteTarget(Picture picture) override;
    bool pasteBlock(Picture into) override;

   private:
    TMainForm& form_;
  };
  Host host_{*this};
  Messages messages_;

 public:
  // What the tools act on: the document, the character under edit, the drawing colour, the
  // write mode, the selection and MegaCopy's state.
  EditSession session{document, host_, selectedCharacterIndex, ac};
  // The session's palette, chosen on the command line or in the colour picker.
  PaletteChoice paletteChoice;
  // The emulator Ctrl+R runs the view in.
  ViewProgramRunner viewProgram;

  // ---- the window and its controls ----
  std::string Caption;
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
  TAction Export_viewProgram, Run_viewProgram, Convert_picture, Map_window;
  std::vector<TAction*> ActionListNormalModeOnly;
  std::vector<TAction*> ActionList2;

  // Every control with its kind and parent, in creation (stacking) order; every action with
  // its handler and the buttons that carry it.
  ControlTable controls;
  // Runs an action's handler when the action is enabled; returns whether it ran.
  bool ExecuteAction(TAction& action);
  bool ExecuteAction(std::string_view name);

  // The tools the pictures' events go to, and the pictures' keyboard cursors.
  EditorTools tools;
  PictureCursors cursors;

  // The other windows, created after this one.
  struct Dialogs {
    TAtariColorSelectorForm* colorSelector = nullptr;
    TExportWindowForm* exportWindow = nullptr;
    TConvertPictureForm* convertPicture = nullptr;
    TMapForm* map = nullptr;  // the map window, beside this one; it names itself here
  };
  Dialogs dialogs;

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

  // ---- start-up and New ----
  void FormCreate(const std::vector<std::string>& arguments);
  bool ExtractResourceFiles();  // false when a file could not be written (already reported)
  void b_newClick();

  // ---- palette and colour registers ----
  // Fills the palette from tovi.act, unless one was chosen. False when the file could not
  // be read (already reported).
  bool LoadPalette();
  void default_pal();
  void redrawpal();
  void DrawColorLabel(Canvas& image, int x, int y, std::uint32_t swatchColor, int label);
  void Ic1MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void Ic2MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void SetColor(int colorNum);
  void i_colMouseDown(TMouseButton button, TShiftState shift, int x, int y);

  // ---- named operations ----
  // The one way to select a character: records a pending edit of the one left behind (in
  // normal mode), then moves the frame, the status line and the editing grid to it. In
  // MegaCopy mode it only stores the index.
  void SelectCharacter(int characterIndex);
  // Every picture drawn afresh when the handler returns.
  void RepaintAll();
  // What the document's and the editor's records of changes name, repainted now; handlers
  // do it when they return and before anything modal is shown.
  void RepaintChanges();

  // ---- rendering ----
  void RedrawSet();
  void redrawchar();
  void grid();
  void redrawview();
  void redrawviewchar();
  void RedrawLineTypes();
  // Both return false, drawing nothing more, when a text is too short or not hexadecimal.
  bool DrawChar(Canvas& target, std::string_view data, std::string_view chr, int x, int y, ColorMode mode,
                int pixelsize);
  bool DrawChars(Canvas& target, std::string_view data, std::string_view chars, int x, int y,
                 int dataWidth, int dataHeight, ColorMode mode, int pixelsize);

  // ---- font map and character editor ----
  void I_fnMouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void I_fnMouseMove(TShiftState shift, int x, int y);
  void I_fnMouseUp(TMouseButton button, TShiftState shift, int x, int y);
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
  // The write mode box's choice: 0 "Rewrite", 1 "Insert".
  void ComboBoxWriteModeChange(int itemIndex);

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
  // A click on an item: it becomes the list's choice, then the click's reaction.
  void lb_cs1Click(int itemIndex);
  void lb_cs2Click(int itemIndex);

  // ---- undo history ----
  // The history and the journal start over: nothing to undo or redo, nothing pending.
  void Add2UndoInitial();
  // Everything the journal holds becomes a step (when difference is true).
  void Add2Undo(bool difference);
  // A step of everything pending when any glyph changed; then the actions' state.
  void Add2UndoFullDifferenceScan();
  bool CharacterEdited() const;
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
  void SpeedButtonMegaCopyClick(bool down);  // the button put down or up, then the reaction
  void ResetMegaCopyStatus();
  void EscapePressedExecute();
  void RevalidateClipboard();
  void ImageMegacopyMouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void ImageMegacopyMouseMove(TShiftState shift, int x, int y);
  void ImageMegaCopyVMouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void ImageMegaCopyVMouseMove(TShiftState shift, int x, int y);

  // ---- the keyboard cursors ----
  // A key pressed and let go with the focus on an image; an image without a cursor takes
  // none.
  void ImageKeyDown(const TImage& image, TCursorKey key, TShiftState shift);
  void ImageKeyUp(const TImage& image, TCursorKey key, TShiftState shift);

  // ---- files dropped on the window ----
  // Opens them as the load buttons do after their dialogs: a view file as "Load View", a
  // picture for conversion, any other file as a font, into font 2 when dropped on font
  // 2's rows of the font map. (x, y) is the drop point in the window's client area.
  void FormDropFiles(const std::vector<std::string>& paths, int x, int y);

  // ---- export ----
  void b_exportBMPClick();

  // ---- the view as an Atari program ----
  void Export_viewProgramExecute();
  // Starts the emulator with the view as a program.
  void Run_viewProgramExecute();

  // ---- a picture converted into fonts and a view ----
  // Asks for a PNG or BMP picture, then converts it.
  void Convert_pictureExecute();

  // ---- the map window ----
  // "Map…": the map window shows the document's map.
  void Map_windowExecute();
  // The map shown in the map window (one undo step), as anything that makes a map hands
  // it over.
  void ShowMapWindow(const Map& map);
  // A map file in the map window (its fonts, registers and mode here), which then shows;
  // false when it was refused (reported).
  bool OpenMapFile(const std::string& fileName);

 private:
  // Repaints what changed when the outermost handler returns, and makes what the user
  // action changed an undo step.
  class RepaintWhenDone {
   public:
    explicit RepaintWhenDone(TMainForm& form) : form_(form) { ++form_.handlerDepth_; }
    ~RepaintWhenDone() {
      if (--form_.handlerDepth_ != 0) return;
      form_.RepaintChanges();
      form_.RecordActionStep();
    }
    RepaintWhenDone(const RepaintWhenDone&) = delete;
    RepaintWhenDone& operator=(const RepaintWhenDone&) = delete;

   private:
    TMainForm& form_;
  };
  // What the editor itself changed that a picture shows.
  struct EditorChanges {
    bool selection = false;  // the character under edit was selected: the grid shows it afresh
    bool swatches = false;   // the drawing colours changed places
    bool view = false;       // the whole view is drawn afresh
    bool gridPixel = false;  // one square of the grid was drawn, at (gridColumn, gridRow)
    int gridColumn = 0, gridRow = 0;
  };

  // ---- undo ----
  // An edit of the character under edit becomes an undo step of its own.
  void CommitPendingEdit();
  // At the end of a user action, unless a press is held (a stroke goes on until its
  // release): all it changed, one step, but the pending edit of the character under edit.
  void RecordActionStep();
  // The controls that show what an undone or redone step changed follow it.
  void FollowStep(const UndoStep& step);

  // ---- the colour mode, the colours and the character under edit ----
  bool MegaCopyOn() const { return SpeedButtonMegaCopy.Down; }
  // The colour mode as given, drawn afresh, the character reselected and the actions that
  // suit the mode enabled.
  void SetColorMode(ColorMode mode);
  // The drawing colour and the swatch's register change places.
  void SwapDrawingColour(TImage& swatch);
  // The colour picker for register k, or with Shift the default colours restored.
  void EditRegister(int k, TShiftState shift);
  // The character under edit replaced by a transform of it.
  void ChangeCharacter(const CharRows& rows, bool wholeView = false);
  CharRows SelectedRows() const;
  // The recolour buttons on or off; the lists close with them.
  void EnableRecolour(bool enabled);
  // The pictures Tab reaches, with what their cells are called.
  void RouteKeyboardCursors();

  // ---- the start ----
  // The start kinds' loads; false when the load failed (reported), and the start goes on
  // with the default view built into the program (StartFromBuiltInView).
  bool StartFromDefaultView(bool extracted);
  bool StartFromFontFile(const std::string& fileName, bool dual);
  void StartFromBuiltInView();
  // Font 1 as the stock font that restoring a character reads, refreshed only while it is a
  // regular file, never through a link; a failure is reported.
  void SaveStockFont();

  // ---- font files ----
  void RestoreCharacter(const std::string& fileName);
  void RestoreCharacter(const CharRows& rows);
  // Save 1 and Save 2: to the font's file, or under a name asked for when it has none.
  bool SaveFontToItsFile(int font);
  bool SaveFontAs(int font);  // true when it was written
  // The slot the file went to (an Atari DOS font file tells its own), or nothing when it
  // could not be read (reported).
  std::optional<FontSlot> LoadFontFile(const std::string& fileName, FontSlot slot);
  // What "Load 1" and "Load 2" do with the file chosen in their dialogs, and a drop: the
  // fonts loaded, named after the file, one undo step, the character selected again.
  void LoadFonts(const std::string& fileName, FontSlot slot);

  // ---- view files ----
  // The same as LoadViewFile for a view file's bytes; relative font names mean files in
  // `folder` first.
  ViewLoad LoadViewBytes(std::span<const std::uint8_t> bytes, const std::string& folder, bool forceLoadFont);
  // What "Load View" does with the file chosen in its dialog, and a drop.
  void LoadView(const std::string& fileName);
  bool LoadBinaryView(const std::string& fileName, FileKind kind);
  bool LoadRawView(const std::string& fileName);
  // The view as a file of the kind, one Save View writes.
  bool SaveViewKind(const std::string& fileName, FileKind kind);

  // Reads the picture and shows it converted in the dialog; on OK its fonts, registers,
  // mode, line fonts and view replace the editor's, as one undo step. A picture that cannot
  // be read is reported and changes nothing. A picture dropped on the window comes here too.
  void ConvertPictureFile(const std::string& fileName);

  // Text colour and ground of the line-font strip's digits.
  Pixel chsetTextColor_ = 0xFF000000u;
  Pixel chsetGroundColor_ = 0xFFFFFFFFu;
  AboutBanner about_;
  MegaCopyFrames megaCopyFrames_;
  EditorChanges editorChanges_;
  int handlerDepth_ = 0;
};

}  // namespace tessarin
