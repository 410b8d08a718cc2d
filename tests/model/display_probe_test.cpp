// The look for a display before the toolkit starts: the platforms the toolkit would try,
// X through its library and Wayland through the compositor's socket; any other platform is
// the toolkit's to judge.
#include "DisplayProbe.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <string>

#include "TempDir.h"

namespace tessarin {
namespace {

using testing::TempDir;

// A socket that takes connections, as a compositor's does.
class Listening {
 public:
  explicit Listening(const std::string& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
    EXPECT_EQ(::listen(fd_, 4), 0);
  }
  ~Listening() { ::close(fd_); }

 private:
  int fd_;
};

TEST(DisplayProbe, TriesThePlatformsTheToolkitWould) {
  TempDir dir;
  const Listening compositor(dir.file("wayland-7"));
  const Listening firstCompositor(dir.file("wayland-0"));
  // A display number no X server of this machine uses: its socket is not there.
  const std::string noX = ":59999";
  const std::string runtime = dir.path().string();
  const struct {
    std::map<std::string, std::string> environment;
    bool found;
  } cases[] = {
      {{}, false},
      {{{"DISPLAY", ""}}, false},
      {{{"DISPLAY", noX}}, false},
      {{{"QT_QPA_PLATFORM", "offscreen"}}, true},
      {{{"QT_QPA_PLATFORM", "minimal:enable_fonts"}}, true},
      {{{"QT_QPA_PLATFORM", "xcb;offscreen"}, {"DISPLAY", noX}}, true},
      // Wayland: the socket WAYLAND_DISPLAY names, in the runtime folder or as a path.
      {{{"WAYLAND_DISPLAY", "wayland-7"}, {"XDG_RUNTIME_DIR", runtime}}, true},
      {{{"WAYLAND_DISPLAY", dir.file("wayland-7")}}, true},
      {{{"WAYLAND_DISPLAY", "wayland-8"}, {"XDG_RUNTIME_DIR", runtime}}, false},
      {{{"WAYLAND_DISPLAY", "wayland-7"}}, false},
      {{{"WAYLAND_DISPLAY", dir.file("wayland-7")}, {"DISPLAY", noX}}, true},
      // Told to use X, the toolkit looks at no compositor; told to use Wayland, it tries
      // the first one's socket even without WAYLAND_DISPLAY, and otherwise does not.
      {{{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", dir.file("wayland-7")}}, false},
      {{{"QT_QPA_PLATFORM", "wayland;xcb"}, {"WAYLAND_DISPLAY", dir.file("wayland-7")}}, true},
      {{{"QT_QPA_PLATFORM", "wayland-egl"}, {"XDG_RUNTIME_DIR", runtime}}, true},
      {{{"XDG_RUNTIME_DIR", runtime}}, false},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const auto& [name, value] : c.environment) shown += name + "=" + value + " ";
    SCOPED_TRACE(shown);
    const DisplayProbe probe([&](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    });
    EXPECT_EQ(probe.found(), c.found);
  }
}

}  // namespace
}  // namespace tessarin
