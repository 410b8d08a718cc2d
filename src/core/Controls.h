#pragma once
// The state of window controls that the editor's behaviour depends on. The Qt shell
// builds one widget per control and copies this state onto it after every event.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Canvas.h"
#include "tools/Input.h"

namespace tessarin {

enum class ControlKind {
  Panel,
  Button,
  SpeedButton,  // a small button, with a picture; a toggle when AllowAllUp
  Label,
  ComboBox,
  CheckBox,
  ListBox,
  Image,
  Shape,
  Memo,
  Edit,  // one line of text the user types
};

// What a control answers, as its handlers are named: a click (a button's, or a change of
// a box or list) or the pointer's press, moves and release (...MouseDown, ...MouseMove,
// ...MouseUp). The shell connects each; a check holds its routes to this.
constexpr unsigned kTakesClick = 1u << 0;
constexpr unsigned kTakesMouseDown = 1u << 1;
constexpr unsigned kTakesMouseMove = 1u << 2;
constexpr unsigned kTakesMouseUp = 1u << 3;
constexpr unsigned kTakesDrag = kTakesMouseDown | kTakesMouseMove | kTakesMouseUp;

struct TControl {
  std::string Name;
  ControlKind Kind = ControlKind::Button;
  std::string Parent;  // empty: the window itself
  int Left = 0, Top = 0, Width = 0, Height = 0;
  std::string Caption;
  std::string Hint;
  bool Visible = true;
  bool Enabled = true;
  int Tag = 0;
  unsigned Takes = 0;  // kTakesClick, kTakesMouseDown, ...
};

// Names a control of a dialog and puts it in place, as the window's designer would.
inline void PlaceControl(TControl& control, std::string name, ControlKind kind, int left, int top, int width,
                         int height, std::string caption = {}) {
  control.Name = std::move(name);
  control.Kind = kind;
  control.Left = left;
  control.Top = top;
  control.Width = width;
  control.Height = height;
  control.Caption = std::move(caption);
}

// A picture: a control with a pixel buffer of its own, which the shell shows 1:1.
struct TImage : TControl {
  Canvas Picture;
  TImage(int width, int height, int capacityWidth = 0, int capacityHeight = 0)
      : Picture(width, height, capacityWidth, capacityHeight) {}
};

struct TSpeedButton : TControl {
  bool Toggle = false;
  bool Down = false;
};

struct TCheckBox : TControl {
  bool Checked = false;
};

// A combo box (drop-down list) or a list box.
struct TListControl : TControl {
  std::vector<std::string> Items;
  int ItemIndex = -1;
  std::string Text;  // what a combo box shows while no item is chosen
};

struct TShape : TControl {
  std::uint32_t PenColor = 0;  // screen colour of the outline (red in the lowest byte)
};

struct TMemo : TControl {
  std::string Text;
  bool ReadOnly = true;
  // A selection request for the shell: select everything once, then clear the flag.
  bool SelectAllRequested = false;
};

struct TEdit : TControl {
  std::string Text;
};

struct TAction {
  std::string Name;
  std::string Caption;
  std::string Hint;
  std::string ShortCut;  // in the form a QKeySequence reads: "R", "Shift+R", "Ctrl+Z", ","
  int Tag = 0;
  bool Enabled = true;
};

struct TTimer {
  bool Enabled = false;
  int Interval = 0;
};

constexpr std::uint32_t clRed = 0x0000FF;   // screen colour: red in the lowest byte
constexpr std::uint32_t clBlue = 0xFF0000;
constexpr std::uint32_t clWhite = 0xFFFFFF;
constexpr std::uint32_t clBlack = 0x000000;

}  // namespace tessarin
