// The main window's widgets, one per model control, created in the model's order so
// that later controls lie above earlier ones.
#include "ui/AccessibleNames.h"
#include "ui/ControlWidgets.h"
#include "ui/MainWindowImpl.h"

namespace tessarin {

void MainWindow::buildControls() {
  for (TControl* control : model_.controls.All()) {
    QWidget* parent = control->Parent.empty() ? this : impl_->widget(control->Parent);
    if (!parent) parent = this;
    QWidget* widget = nullptr;
    if (control->Kind == ControlKind::Image) {
      auto& image = static_cast<TImage&>(*control);
      auto* imageWidget = new ImageWidget(image, parent);
      // The about banner is a link to the home page.
      if (&image == &model_.i_abo) imageWidget->setCursor(Qt::PointingHandCursor);
      impl_->images.emplace_back(&image, imageWidget);
      widget = imageWidget;
    } else if (control->Kind == ControlKind::Shape) {
      auto& shape = static_cast<TShape&>(*control);
      auto* frame = new FrameWidget(
          shape, [this, control](QPoint point) { return backdropAt(point, control); }, parent);
      impl_->frames.push_back(frame);
      widget = frame;
    } else {
      widget = CreateStandardWidget(*control, parent);
      // The lists and the panel that show no caption of their own.
      if (HasAccessibleName(control->Name)) widget->setAccessibleName(AccessibleNameOf(control->Name));
    }
    widget->setObjectName(QString::fromStdString(control->Name));
    impl_->widgets.emplace_back(control, widget);
  }
}

// Finds the entry of the given control and walks back from it, so the nearest image below is tried
// first. If the control is not in the list, the search starts from the topmost widget.
std::optional<Pixel> MainWindow::backdropAt(QPoint windowPoint, const TControl* above) const {
  const auto& widgets = impl_->widgets;
  auto it = widgets.end();
  for (auto i = widgets.begin(); i != widgets.end(); ++i)
    if (i->first == above) it = i;
  while (it != widgets.begin()) {
    --it;
    if (it->first->Kind != ControlKind::Image) continue;
    auto* image = static_cast<ImageWidget*>(it->second);
    if (!image->isVisibleTo(this)) continue;
    const QPoint local = image->mapFrom(this, windowPoint);
    if (!image->rect().contains(local)) continue;
    // A point inside the widget but outside its picture gives no pixel, and the search goes on to
    // the next image down.
    if (const auto pixel = image->pixelAt(local)) return pixel;
  }
  return std::nullopt;
}

}  // namespace tessarin
