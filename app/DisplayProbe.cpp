#include "DisplayProbe.h"

#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace tessarin {
namespace {

// The names in QT_QPA_PLATFORM, tried in turn, each perhaps with ":options".
std::string_view PlatformName(std::string_view entry) { return entry.substr(0, entry.find(':')); }

bool IsWayland(std::string_view name) { return name == "wayland" || name.starts_with("wayland-"); }

// A Wayland compositor listens on a socket in the user's runtime folder (or at the path
// WAYLAND_DISPLAY gives); one that accepts a connection is there.
bool WaylandAnswers(const DisplayProbe::Environment& environment, bool platformNamed) {
  const char* display = environment("WAYLAND_DISPLAY");
  // Without the variable the toolkit looks for "wayland-0" only when told to use Wayland.
  if ((display == nullptr || *display == '\0') && !platformNamed) return false;
  std::string path = display != nullptr && *display != '\0' ? display : "wayland-0";
  if (path.front() != '/') {
    const char* runtime = environment("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') return false;
    path = std::string(runtime) + "/" + path;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool answered = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return answered;
}

}  // namespace

DisplayProbe::DisplayProbe(const Environment& environment) {
  const char* platforms = environment("QT_QPA_PLATFORM");
  const bool named = platforms != nullptr && *platforms != '\0';
  std::string_view list = named ? platforms : "xcb;wayland";
  while (!found_ && !list.empty()) {
    const std::size_t end = std::min(list.find(';'), list.size());
    const std::string_view name = PlatformName(list.substr(0, end));
    list.remove_prefix(std::min(end + 1, list.size()));
    if (name.empty()) continue;
    if (name == "xcb")
      found_ = tryX(environment("DISPLAY"));
    else if (IsWayland(name))
      found_ = WaylandAnswers(environment, named);
    else
      found_ = true;
  }
}

bool DisplayProbe::tryX(const char* display) {
  if (display == nullptr || *display == '\0') return false;
  // The library the toolkit's X platform is built on, so the probe speaks to the server as
  // the toolkit will: the same reading of DISPLAY, the same authorisation. Loaded here
  // rather than linked, since it is the toolkit's and not the editor's.
  void* xcb = ::dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
  // Without it the toolkit cannot use X either, and says so itself.
  if (xcb == nullptr) return true;
  using Connect = void* (*)(const char*, int*);
  using HasError = int (*)(void*);
  const auto connect = reinterpret_cast<Connect>(::dlsym(xcb, "xcb_connect"));
  const auto hasError = reinterpret_cast<HasError>(::dlsym(xcb, "xcb_connection_has_error"));
  const auto disconnect = reinterpret_cast<void (*)(void*)>(::dlsym(xcb, "xcb_disconnect"));
  if (connect == nullptr || hasError == nullptr || disconnect == nullptr) return true;
  // xcb gives a connection object even when it fails, to be let go of all the same.
  void* connection = connect(display, nullptr);
  if (connection != nullptr && hasError(connection) != 0) {
    disconnect(connection);
    return false;
  }
  xConnection_ = connection;
  xDisconnect_ = disconnect;
  return connection != nullptr;
}

DisplayProbe::~DisplayProbe() {
  if (xConnection_ != nullptr) xDisconnect_(xConnection_);
}

}  // namespace tessarin
