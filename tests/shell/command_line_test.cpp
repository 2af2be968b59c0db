/*
 * Checks the command line's two pure text functions without starting the game. A table of argument
 * lists goes through ParseCommandLine, and each result is compared by action, scale and error
 * message. HelpText is then searched for the option names and the folders it was given.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace gd {
namespace {

TEST(ParseCommandLine, OptionsInThePlatformsMannerAndAnErrorForAnythingElse) {
  using Action = CommandLine::Action;
  struct Case {
    std::vector<std::string> args;
    Action action;
    // The index of the scale, not the factor: 1 gives 0, 1.25 gives 1 and 2 gives 4. With --scale
    // given twice the last one counts, and nullopt means that none was chosen.
    std::optional<int16_t> scale;
    const char* error;  // a part of the message
  } cases[] = {
      {{}, Action::Play, std::nullopt, ""},
      {{"--help"}, Action::Help, std::nullopt, ""},
      {{"-h"}, Action::Help, std::nullopt, ""},
      {{"--scale", "2", "--help"}, Action::Help, 4, ""},
      {{"--version"}, Action::Version, std::nullopt, ""},
      {{"--scale", "1"}, Action::Play, 0, ""},
      {{"--scale", "1.25"}, Action::Play, 1, ""},
      {{"--scale=1.5"}, Action::Play, 2, ""},
      {{"--scale", "1.50"}, Action::Play, 2, ""},
      {{"--scale", "1.75"}, Action::Play, 3, ""},
      {{"--scale", "2", "--scale", "1"}, Action::Play, 0, ""},
      {{"--scale", "3"}, Action::Fail, std::nullopt, "not '3'"},
      {{"--scale", "1.3"}, Action::Fail, std::nullopt, "not '1.3'"},
      {{"--scale", "2x"}, Action::Fail, std::nullopt, "not '2x'"},
      {{"--scale="}, Action::Fail, std::nullopt, "not ''"},
      {{"--scale"}, Action::Fail, std::nullopt, "needs a value"},
      {{"--fulscreen"}, Action::Fail, std::nullopt, "unknown option '--fulscreen'"},
      {{"-x"}, Action::Fail, std::nullopt, "unknown option '-x'"},
      {{"--help=yes"}, Action::Fail, std::nullopt, "unknown option '--help=yes'"},
      {{"stage.gls"}, Action::Fail, std::nullopt, "unexpected argument 'stage.gls'"},
      {{"-"}, Action::Fail, std::nullopt, "unexpected argument '-'"},
  };
  for (const Case& c : cases) {
    // The arguments come without the program's name, so an empty list is a plain start.
    const CommandLine line = ParseCommandLine(c.args);
    // An empty list has no args[0] to show.
    const std::string shown = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(line.action, c.action) << shown;
    if (c.action == Action::Play) {
      EXPECT_EQ(line.start.scaleIndex, c.scale) << shown;
    }
    // An empty part is found in any message, so this proves nothing for rows without an error; the
    // check for an empty message below covers those.
    EXPECT_NE(line.error.find(c.error), std::string::npos) << shown << ": " << line.error;
    if (c.action != Action::Fail) {
      EXPECT_TRUE(line.error.empty()) << shown;
    }
  }
}

TEST(HelpText, NamesTheOptionsAndTheFoldersInUse) {
  const std::string text = HelpText("/usr/share/glimmerdeep/", "/home/p/.local/share/glimmerdeep/");
  for (const char* part : {"--scale N", "--help", "--version", "/usr/share/glimmerdeep/",
                           "/home/p/.local/share/glimmerdeep/", "GLIMMERDEEP_DATA"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
}

}  // namespace
}  // namespace gd
