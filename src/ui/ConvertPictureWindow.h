#pragma once
// The picture conversion dialog's shell: standard widgets and the two images at the
// model's places, each event handed to the model, the widgets refreshed from it afterwards.
#include <QDialog>
#include <utility>
#include <vector>

#include "convertdialog/TConvertPictureForm.h"

namespace tessarin {

class ImageWidget;

class ConvertPictureWindow : public QDialog {
  Q_OBJECT
 public:
  ConvertPictureWindow(TConvertPictureForm& model, QWidget* parent = nullptr);
  void syncFromModel();
  // Every way of closing (OK, Cancel, Esc, the window manager) ends here.
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  template <typename Handler>
  void run(Handler handler);
  QWidget* widget(const TControl& control) const;

  TConvertPictureForm& model_;
  std::vector<std::pair<const TControl*, QWidget*>> controls_;
  std::vector<ImageWidget*> images_;
};

}  // namespace tessarin
