#pragma once
// The picture conversion dialog's shell: standard widgets and the two images at the
// model's places, each event handed to the model, the widgets refreshed from it afterwards.
// The dialog fits the screen it opens on: where the designed size does not fit, the two
// pictures and their texts scroll, each picture pixel still one pixel of the screen, and
// the mode box, OK and Cancel stay in sight along the bottom edge.
#include <QDialog>
#include <utility>
#include <vector>

#include "convertdialog/TConvertPictureForm.h"

class QScrollArea;

namespace tessarin {

class ImageWidget;

class ConvertPictureWindow : public QDialog {
  Q_OBJECT
 public:
  ConvertPictureWindow(TConvertPictureForm& model, QWidget* parent = nullptr);
  void syncFromModel();
  // Every way of closing (OK, Cancel, Esc, the window manager) ends here.
  void done(int result) override;
  // Sized to the screen before it shows, so the toolkit places it whole on that screen.
  void setVisible(bool visible) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  template <typename Handler>
  void run(Handler handler);
  QWidget* widget(const TControl& control) const;
  // The designed size, or the part of it the screen the dialog opens on has room for.
  void fitScreen();
  // The room a window of this frame has on the screen it opens on.
  QSize room() const;

  TConvertPictureForm& model_;
  QScrollArea* scroll_ = nullptr;
  // Each control with its widget, and whether it lies in the bottom row (kept in sight)
  // and there at the right edge.
  struct Placed {
    const TControl* control;
    QWidget* widget;
    bool bottom, right;
  };
  std::vector<Placed> controls_;
  std::vector<ImageWidget*> images_;
};

}  // namespace tessarin
