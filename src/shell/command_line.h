#pragma once
#include <span>
#include <string>

#include "shell/core.h"

namespace gd {

// What the program was asked to do by its command line.
struct CommandLine {
  enum class Action { Play, Help, Version, Fail };
  Action action = Action::Play;
  StartOptions start;
  std::string error;  // Fail: what was wrong, in one line
};

// args without the program's own name. Options follow the platform's manner: -h and --help,
// --version, --scale N or --scale=N; anything else is an error.
CommandLine ParseCommandLine(std::span<const std::string> args);

// The text of --help, naming the folders this copy of the game uses.
std::string HelpText(const std::string& dataFolder, const std::string& writeFolder);

}  // namespace gd
