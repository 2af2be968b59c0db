/*
 * Turns the program's arguments into one CommandLine value, reading from left to right. The first
 * help or version switch, or the first error, ends the reading and settles the action, so "--help
 * --bogus" asks for help while "--bogus --help" fails. A valid scale is merely noted and reading
 * goes on; with no arguments the action stays Play.
 */
#include "shell/command_line.h"

#include <charconv>
#include <optional>

#include "state/scale.h"

namespace gd {
namespace {

// The scales run from 1 to 2 in quarter steps; "1.5" and "1.50" both name index 2.
std::optional<int16_t> ScaleIndexOf(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Text left over after the number, as in "1.5x", is refused, and so is an empty string, in which
  // from_chars finds no number.
  if (error != std::errc() || stop != end) return std::nullopt;
  // The exact comparison works because quarters have exact binary values: "1.75" equals 1.0 + 0.25
  // * 3 and gives index 3, while "1.3" matches no step.
  for (int16_t index = 0; index < kScaleCount; ++index)
    if (value == 1.0 + 0.25 * index) return index;
  return std::nullopt;
}

CommandLine Fail(std::string error) {
  CommandLine line;
  line.action = CommandLine::Action::Fail;
  line.error = std::move(error);
  return line;
}

}  // namespace

CommandLine ParseCommandLine(std::span<const std::string> args) {
  CommandLine line;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "-h" || arg == "--help") {
      line.action = CommandLine::Action::Help;
      return line;
    }
    if (arg == "--version") {
      line.action = CommandLine::Action::Version;
      return line;
    }
    // Options about the window go here beside --scale (a fullscreen switch among them).
    if (arg == "--scale" || arg.starts_with("--scale=")) {
      std::string value;
      // "--scale=" is eight characters long, so "--scale=1.5" leaves "1.5". With nothing after the
      // equals sign the value is empty and ScaleIndexOf refuses it. In the separate form, ++i also
      // keeps the loop from reading the value as an argument of its own.
      if (arg != "--scale")
        value = arg.substr(8);
      else if (i + 1 < args.size())
        value = args[++i];
      else
        return Fail("--scale needs a value: 1, 1.25, 1.5, 1.75 or 2");
      const auto index = ScaleIndexOf(value);
      if (!index) return Fail("--scale takes 1, 1.25, 1.5, 1.75 or 2, not '" + value + "'");
      // When --scale is given more than once, the last one counts.
      line.start.scaleIndex = index;
      continue;
    }
    // A lone "-" or an empty argument is not treated as an option and gets the message below.
    if (arg.size() > 1 && arg[0] == '-') return Fail("unknown option '" + arg + "'");
    return Fail("unexpected argument '" + arg + "' (the game takes no file names)");
  }
  return line;
}

std::string HelpText(const std::string& dataFolder, const std::string& writeFolder) {
  return "Usage: glimmerdeep [--scale N]\n"
         "       glimmerdeep --help | --version\n"
         "\n"
         "Glimmerdeep, a puzzle-action game: take every jewel of the deep castle.\n"
         "\n"
         "Options:\n"
         "  --scale N    start with the display scale N: 1, 1.25, 1.5, 1.75 or 2\n"
         "               (kept in the save file, as a choice made with F2 is)\n"
         "  -h, --help   show this help and exit\n"
         "  --version    show the version and exit\n"
         "\n"
         "Keys: the arrows walk and climb, Z and X make stones to the left and right,\n"
         "Esc goes back, F2 steps the display scale.\n"
         "\n"
         "This copy reads its data from\n"
         "  " +
         dataFolder +
         "\n"
         "and keeps its save file and recording in\n"
         "  " +
         writeFolder +
         "\n"
         "GLIMMERDEEP_DATA names another data folder; XDG_DATA_HOME moves the save folder.\n";
}

}  // namespace gd
