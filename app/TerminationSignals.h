#pragma once
// The editor ended from outside (SIGTERM, SIGHUP, SIGINT: a logout, a closed terminal,
// Ctrl+C, a kill) still takes its private files with it.
namespace tessarin {

// From here on each of those signals removes every private folder and then ends the
// program as the signal itself would have. A signal the editor was started to ignore
// (nohup) stays ignored. Needs the application object; the removal runs in its event loop.
void EndOnTerminationSignals();

}  // namespace tessarin
