#pragma once
// The display the editor's windows will open on, tried before the toolkit starts: without
// one the toolkit ends the program with an abort and a message of its own, where a user
// wants to be told what to do.
#include <functional>

namespace tessarin {

// What the editor says, on standard error, when it finds no display; it then exits with 1.
constexpr const char* kNoDisplayMessage =
    "tessarin: cannot open the display; set DISPLAY, or use tessarin-cli for work without a window\n";

class DisplayProbe {
 public:
  // Looks a variable of the environment up, as getenv does (null when it is not set).
  using Environment = std::function<const char*(const char*)>;

  // Tries the platforms the toolkit would try, as QT_QPA_PLATFORM names them (X and
  // Wayland when it names none). Only X and Wayland are tried: any other platform
  // (offscreen, vnc, linuxfb …) is the toolkit's to judge, and counts as found.
  explicit DisplayProbe(const Environment& environment);
  ~DisplayProbe();
  DisplayProbe(const DisplayProbe&) = delete;
  DisplayProbe& operator=(const DisplayProbe&) = delete;

  bool found() const { return found_; }

 private:
  bool tryX(const char* display);
  // The X connection that answered stays open until the probe goes, after the toolkit has
  // connected: an X server that starts over when its last client leaves would otherwise do
  // so between the two, and drop the toolkit's connection.
  void* xConnection_ = nullptr;
  void (*xDisconnect_)(void*) = nullptr;
  bool found_ = false;
};

}  // namespace tessarin
