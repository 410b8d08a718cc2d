#pragma once
// An OUTPUT that is one of the files a command reads would be replaced by what was made from
// it: swapped arguments must not turn a font into its export. A command that writes several
// files must not write one over another, nor start writing when one of them cannot be
// written at all.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "cli/Console.h"

namespace tessarin {

struct ReadFile {
  std::string_view role;  // how the usage names it: "INPUT", "--view"
  std::string path;       // empty: not given
};

// True, after saying so, when OUTPUT is one of the files under any name or link.
bool OutputIsAnInput(const std::string& output, std::initializer_list<ReadFile> inputs, Console& console);

// Before a command writes any of its outputs: kExitOk when each may be written, none is one
// of the inputs, and no two are the same file (by device and inode where the file exists,
// by the name every link resolves to where it is still to be made). Otherwise, after one
// line saying why, the status to end with: the usage status for names that meet, 1 for an
// output that cannot be written (a folder, a pipe, a device, a protected file or folder).
int CheckOutputs(std::span<const std::string> outputs, std::initializer_list<ReadFile> inputs, Console& console);

}  // namespace tessarin
