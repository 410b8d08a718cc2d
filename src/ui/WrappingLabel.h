#pragma once
// A label for message texts that wraps at spaces and, where a word (a long file name) is
// wider than the label, anywhere within it, without a character added to the text:
// assistive technology reads the text as it is.
#include <QLabel>
#include <QStringList>

namespace tessarin {

class WrappingLabel : public QLabel {
  Q_OBJECT
 public:
  explicit WrappingLabel(const QString& text, QWidget* parent = nullptr);

  // The lines the text is shown in at the label's width.
  QStringList lines() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Lays the text out at a width, calling `line` for each line with its text and its top.
  template <typename Line>
  int layOut(int width, Line line) const;
};

}  // namespace tessarin
