/*
 * Runs the simulator as a child process and hands back its exit status and both outputs. The
 * outputs go to files in a private folder, so the child cannot block on a full pipe while the
 * parent waits. They are read only after the child has ended and before the folder is removed.
 */
#include "support/run_sim.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "support/stage_fixture.h"

extern char** environ;

namespace gd::test {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

SimRun RunSimTool(std::vector<std::string> args) {
  const std::string sim = std::string(GD_BUILD_DIR) + "/glimmerdeep-sim";
  TempFolder folder;
  const std::string out = folder.Path() + "out", err = folder.Path() + "err";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  args.insert(args.begin(), sim);
  std::vector<char*> argv;
  // The pointers lead into the strings of args, which must stay unchanged until the spawn.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  SimRun run;
  if (posix_spawn(&pid, sim.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    // A child killed by signal 9 gives 137; a failed spawn leaves the status at -1.
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  }
  posix_spawn_file_actions_destroy(&actions);
  run.out = ReadAll(out);
  run.err = ReadAll(err);
  return run;
}

}  // namespace gd::test
