#pragma once
// The about banner over the view: the program's name and its credit, shown for a while at a
// plain start, toggled by "About", and gone when it is clicked or its timer fires.
#include <functional>
#include <string_view>

#include "base/Canvas.h"
#include "core/Controls.h"
#include "core/Platform.h"

namespace tessarin {

// Text in the standard Atari character set, each character 8 x 8 pixels times scale.
void DrawAtariText(Canvas& canvas, int x, int y, std::string_view text, int scale, Pixel color);

// The 512 x 128 about banner: the program's name and its credit.
void DrawAboutBanner(Canvas& canvas);

class AboutBanner {
 public:
  // What a click on the banner opens.
  static constexpr const char* kHomePage = "https://atari-tessarin.github.io/";

  // The banner's picture is drawn at once; the timer's firing is handed to onTimer.
  AboutBanner(TImage& banner, TTimer& timer, Platform& platform, std::function<void()> onTimer);

  // Shown, and hidden again when the timer fires.
  void ShowForAWhile();
  void Toggle() { banner_.Visible = !banner_.Visible; }
  // Hidden; a timer still running fires all the same.
  void Hide() { banner_.Visible = false; }
  // Hidden, and the timer stopped.
  void TimerFired();

 private:
  void SetTimerEnabled(bool enabled);

  TImage& banner_;
  TTimer& timer_;
  Platform& platform_;
  std::function<void()> onTimer_;
};

}  // namespace tessarin
