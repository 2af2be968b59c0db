/*
 * Shows message, question and file dialogs by running a child process and turning its exit status
 * and standard output into a result. The dialogs all go through Run, which blocks until the child
 * has closed its output and been waited for, calling the caller's callback meanwhile. A run that
 * never started becomes false, nullopt or unavailable, so callers can tell it from a dialog the
 * player cancelled.
 */
#include "platform/sdl/zenity.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <vector>

extern char** environ;

namespace gd {
namespace {

// An exitStatus of -1 also stands for a child ended by a signal, so it can't be taken for the 0 of
// an accepted dialog.
struct RunResult {
  bool started = false;
  int exitStatus = -1;
  std::string output;
};

constexpr int kWaitSliceMs = 30;

// Runs a program found on PATH with the given arguments, collecting its standard output.
RunResult Run(const std::vector<std::string>& args, const WhileOpen& whileOpen) {
  RunResult result;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The duplicate has to come before the closes, since it needs the write end still open in the
  // child.
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
  std::vector<char*> argv;
  // These pointers reach into the strings of args, which must stay unchanged until the spawn
  // returns.
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent still held this write end, read would never report the end of the output and
  // the loop below would not finish.
  close(pipeFds[1]);
  if (rc != 0) {
    close(pipeFds[0]);
    return result;
  }
  // The output ends when the dialog closes; meanwhile the caller's window is kept alive.
  char buf[4096];
  for (;;) {
    pollfd p{pipeFds[0], POLLIN, 0};
    const int ready = poll(&p, 1, kWaitSliceMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) {
      if (whileOpen) whileOpen();
      continue;
    }
    // A poll failure other than EINTR becomes n = -1 and ends the loop, as does the 0 that read
    // gives at end of output.
    const ssize_t n = ready > 0 ? read(pipeFds[0], buf, sizeof buf) : -1;
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    result.output.append(buf, static_cast<size_t>(n));
  }
  close(pipeFds[0]);
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return result;
  // The shell-less spawn reports a missing program as exit status 127 from the child.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return result;
  result.started = true;
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// Only the warning carries an icon; a plain message and a Yes/No question have none.
constexpr const char* kNoIcon = "--icon-name=";

std::vector<std::string> Base(const char* kind) {
  // With markup off, characters such as < and & in a game text appear as they are.
  return {"zenity", kind, "--title=Glimmerdeep", "--no-markup"};
}

}  // namespace

bool ZenityMessage(const std::string& text, ZenityKind kind, const WhileOpen& whileOpen) {
  auto args = Base(kind == ZenityKind::Warning ? "--warning" : "--info");
  if (kind == ZenityKind::Info) args.push_back(kNoIcon);
  args.push_back("--text=" + text);
  return Run(args, whileOpen).started;
}

std::optional<bool> ZenityQuestion(const std::string& text, const WhileOpen& whileOpen) {
  auto args = Base("--question");
  args.push_back(kNoIcon);
  args.push_back("--text=" + text);
  args.push_back("--ok-label=はい");
  args.push_back("--cancel-label=いいえ");
  const RunResult r = Run(args, whileOpen);
  if (!r.started) return std::nullopt;
  // Closing the dialog or choosing No both give a non-zero status, hence false.
  return r.exitStatus == 0;
}

std::vector<std::string> ZenityFileArguments(const FileDialogRequest& request) {
  std::vector<std::string> args = {
      "zenity", "--file-selection",
      "--title=" + (request.title.empty() ? std::string("Glimmerdeep") : request.title)};
  if (request.save) {
    args.push_back("--save");
    args.push_back("--confirm-overwrite");
  }
  if (!request.initialName.empty()) args.push_back("--filename=" + request.initialName);
  // A filter "Stages" with "*.dat;*.bak" becomes "--file-filter=Stages | *.dat *.bak".
  for (const auto& [description, patterns] : request.filters) {
    std::string spaced = patterns;
    for (char& c : spaced)
      if (c == ';') c = ' ';
    args.push_back("--file-filter=" + description + " | " + spaced);
  }
  return args;
}

ZenityFileResult ZenityFileDialog(const FileDialogRequest& request, const WhileOpen& whileOpen) {
  ZenityFileResult result;
  const RunResult r = Run(ZenityFileArguments(request), whileOpen);
  if (!r.started) {
    result.unavailable = true;
    return result;
  }
  // Cancelled: path stays empty while unavailable stays false.
  if (r.exitStatus != 0) return result;
  std::string path = r.output;
  while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
  if (!path.empty()) result.path = path;
  return result;
}

}  // namespace gd
