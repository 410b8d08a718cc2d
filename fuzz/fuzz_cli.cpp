// tessarin-cli's arguments and the files they name.
#include <iterator>
#include <sstream>

#include "FuzzHarness.h"
#include "cli/CommandLine.h"

using namespace tessarin;

// Cuts the input at its first zero byte into words for the command line and the content of the
// files they may name. The length of the words' part also picks the input file's extension. The
// harness, built once, makes its private folder the current one, so relative names resolve there.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::Harness h;
  const std::string all(reinterpret_cast<const char*>(data), size);
  const std::size_t split = all.find('\0');
  const std::string head = all.substr(0, split);
  const std::string content = split == std::string::npos ? std::string() : all.substr(split + 1);
  static const char* kExtensions[] = {".fnt", ".fn2", ".atrview", ".FNT", ".act", ".vf2", ".vfn", ".dat", ".png", ""};
  // A head of 5 bytes, such as x @in, gives 5 % 10 and so .vf2.
  const std::string input = h.write(std::string("in") + kExtensions[head.size() % std::size(kExtensions)],
                                    reinterpret_cast<const std::uint8_t*>(content.data()), content.size());
  // "@map" names the same content as a map file.
  const std::string map = h.write("in.atrmap", reinterpret_cast<const std::uint8_t*>(content.data()), content.size());
  const std::string output = "/dev/shm/tessarin-fuzz-cli-out-" + std::to_string(::getpid());
  // Removed before and after the call, so a run does not meet an earlier one's output.
  std::remove(output.c_str());

  std::vector<std::string> arguments;
  std::istringstream words(head);
  bool placed = false;
  for (std::string w; words >> w;) {
    placed = placed || w == "@in" || w == "@out" || w == "@map";
    arguments.push_back(w == "@in" ? input : w == "@out" ? output : w == "@map" ? map : w);
  }
  // Without a place for them, the input and the output come last.
  if (!placed && arguments.size() < 12) {
    // Eleven words become thirteen; twelve or more pass unchanged.
    arguments.push_back(input);
    arguments.push_back(output);
  }
  std::ostringstream out, err;
  const int status = RunCommandLine(arguments, out, err);
  fuzz::Check(status == kExitOk || status == kExitFailed || status == kExitUsage, "exit status");
  if (status != kExitOk) {
    const std::string text = err.str();
    // The first newline must also be the last character, so a second line fails.
    fuzz::Check(!text.empty() && text.back() == '\n' && text.find('\n') == text.size() - 1,
                "a failure is one line on standard error");
  }
  std::remove(output.c_str());
  return 0;
}
