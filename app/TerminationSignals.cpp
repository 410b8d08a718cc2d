#include "TerminationSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "base/PrivateFolder.h"

namespace tessarin {
namespace {

// A signal may come at any instruction, in any thread, so the handler only writes the
// signal's number into a pipe (a safe call there); the event loop reads it and does the
// rest as ordinary code.
int g_pipe[2] = {-1, -1};

void OnSignal(int signal) {
  const int saved = errno;
  const auto number = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &number, 1);
  errno = saved;
}

void EndBySignal() {
  unsigned char number = 0;
  if (::read(g_pipe[0], &number, 1) != 1) return;
  PrivateFolder::RemoveEvery();
  // Whoever sent the signal sees the program ended by it.
  std::signal(number, SIG_DFL);
  std::raise(number);
  std::_Exit(128 + number);
}

}  // namespace

void EndOnTerminationSignals() {
  // Neither end is handed to the programs the editor starts.
  if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, [] { EndBySignal(); });
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    struct sigaction found {};
    if (::sigaction(signal, nullptr, &found) != 0 || found.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
  }
}

}  // namespace tessarin
