#pragma once
// tessarin-cli convert: a picture of a screen to a view file and the two fonts it names,
// by the same conversion as the editor's "Convert picture…".
#include <ostream>
#include <string>
#include <vector>

namespace tessarin {

// The whole command, its name first. The report line goes to out, errors to err.
int RunConvertCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

// The usage lines of the command, for tessarin-cli --help.
std::string ConvertCommandUsage();

}  // namespace tessarin
