#pragma once
// The commands of tessarin-cli, each in a file of its own; CommandLine.cpp lists them.
#include "cli/CommandLine.h"

namespace tessarin {

extern const CliCommand kExportCommand;
extern const CliCommand kImportCommand;
extern const CliCommand kExportViewCommand;
extern const CliCommand kInfoCommand;
extern const CliCommand kConvertCommand;
extern const CliCommand kExportMapCommand;

}  // namespace tessarin
