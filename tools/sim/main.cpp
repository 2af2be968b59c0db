// glimmerdeep-sim: plays a stage on the headless backend as a test play from the editor and
// prints a trace line for every tick of play; with --solve, searches for a demo that clears it;
// with --margin, tells which of a person's slips a demo still clears with.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "play/stage_text.h"
#include "sim/sim_run.h"
#include "sim/solver_demo.h"
#include "solver/margin.h"
#include "solver/route.h"
#include "solver/solver.h"
#include "state/keys.h"
#include "store/demo.h"

namespace {

// The exit codes are the tool's answer to scripts: a plain play that ends in a miss still counts
// as run, unless --expect clear was given. A search without an answer, or a margin with even one
// failing slip, gives kExitNotClear, while bad arguments, unreadable files and a refused stage
// give kExitUnusable.
constexpr int kExitRun = 0, kExitNotClear = 1, kExitUnusable = 2;

constexpr const char* kUsage =
    "usage: glimmerdeep-sim [--enemy-speed N] [--block-life N] [--max-ticks N]\n"
    "                       [--demo-in FILE] [--demo-out FILE] [--data1 FILE --stage N]\n"
    "                       [--expect clear] [STAGEFILE] [KEYSCRIPT]\n"
    "       glimmerdeep-sim --solve [--prefer stones|ticks|margin] [--threads N]\n"
    "                       [--max-seconds N] [--max-states N] [--max-memory MIB]\n"
    "                       [--max-stones N] [--progress]\n"
    "                       [--enemy-speed N] [--block-life N] [--demo-out FILE]\n"
    "                       STAGEFILE | --data1 FILE --stage N\n"
    "       glimmerdeep-sim --margin --demo-in FILE [--enemy-speed N] [--block-life N]\n"
    "                       STAGEFILE | --data1 FILE --stage N\n";

// An empty string means the option or file was not given. Whether data1 is empty also decides
// where the stage comes from, in ParseArgs and LoadStage alike.
struct Args {
  gd::SimOptions sim;
  std::string demoIn, demoOut, data1, stageFile, keyScript;
  // Stage 0 is a valid choice, so only a negative number can stand for "not given"; CheckArgs
  // relies on that.
  int stage = -1;
  bool expectClear = false;
  bool solve = false;
  bool margin = false;
  bool progress = false;
  gd::SolveOptions solveOptions;
};

// Thrown from any depth and caught only in main, which prints the message with the usage. Leaving
// by exception rather than by exit() unwinds the stack, so a live DataFolder still removes its
// folder.
struct Unusable {
  std::string message;
};

std::string FaultText(gd::ReadFault fault) {
  switch (fault) {
    case gd::ReadFault::Missing: return "no such file";
    case gd::ReadFault::Folder: return "a folder";
    case gd::ReadFault::NotRegular: return "not a regular file";
    case gd::ReadFault::TooLarge: return "too large";
    default: return "unreadable";
  }
}

// Both bounds are inclusive. The whole text must be used up: for "12x" from_chars stops at the x,
// ptr differs from end and the text is refused. Empty text, a leading plus or space, and numbers
// too large for int fail too.
int ParseNumber(const std::string& option, const std::string& text, int low, int high) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < low || value > high) {
    throw Unusable{option + " needs a whole number from " + std::to_string(low) + " to " +
                   std::to_string(high) + ", not \"" + text + "\""};
  }
  return value;
}

// Runs once every argument has been read, so the order of options on the command line does not
// matter.
void CheckArgs(const Args& a, const std::vector<std::string>& positional) {
  if (a.solve && (!a.demoIn.empty() || a.expectClear)) {
    throw Unusable{"--solve cannot be used with --demo-in or --expect"};
  }
  if (a.margin && (a.solve || !a.demoOut.empty() || a.expectClear)) {
    throw Unusable{"--margin cannot be used with --solve, --demo-out or --expect"};
  }
  if (a.margin && a.demoIn.empty()) throw Unusable{"--margin needs --demo-in FILE"};
  // A plain run takes a stage file and a key script, so 2; --data1 replaces the stage file,
  // leaving 1. --solve and --margin take no key script, which removes one more: 1 with a stage
  // file, 0 with --data1. It cannot fall below zero, which matters as the type is unsigned.
  const size_t allowed = (a.data1.empty() ? 2 : 1) - (a.solve || a.margin ? 1 : 0);
  if (positional.size() > allowed) throw Unusable{"too many file arguments"};
  // Each side is true when its option is absent, so they differ exactly when one was given without
  // the other.
  if (a.data1.empty() != (a.stage < 0)) throw Unusable{"--data1 and --stage go together"};
  if (a.data1.empty() && positional.empty()) throw Unusable{"no stage given"};
  // Run sets the start mode for each of these in turn, so with both given the recording would
  // silently replace the playback.
  if (!a.demoIn.empty() && !a.demoOut.empty()) {
    throw Unusable{"--demo-in and --demo-out cannot be used together"};
  }
}

Args ParseArgs(int argc, char** argv) {
  Args a;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Captures i by reference and steps it on, so the loop does not read the value again as an
    // argument. A value starting with a dash is taken as it stands: "--max-ticks -5" fails on its
    // range, not as an unknown option.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw Unusable{arg + " needs a value"};
      return argv[++i];
    };
    if (arg == "--enemy-speed") {
      // The range is checked before the cast, so narrowing loses nothing, and the lower bound of 1
      // keeps the remainder below from dividing by zero. A speed of 3 passes the range but leaves
      // 32 % 3 = 2 and is refused.
      a.sim.enemySpeed = static_cast<int16_t>(ParseNumber(arg, value(), 1, 32));
      // Monsters decide only at cell boundaries, so their step must divide the cell.
      if (32 % a.sim.enemySpeed != 0)
        throw Unusable{"--enemy-speed must divide 32 (1, 2, 4, 8, 16, 32)"};
    } else if (arg == "--block-life") {
      a.sim.blockLife = static_cast<int16_t>(ParseNumber(arg, value(), 1, 200));
    } else if (arg == "--max-ticks") {
      a.sim.maxTicks = ParseNumber(arg, value(), 0, 100'000'000);
    } else if (arg == "--demo-in") {
      a.demoIn = value();
    } else if (arg == "--demo-out") {
      a.demoOut = value();
    } else if (arg == "--data1") {
      a.data1 = value();
    } else if (arg == "--stage") {
      a.stage = ParseNumber(arg, value(), 0, gd::kStageCount - 1);
    } else if (arg == "--solve") {
      a.solve = true;
    } else if (arg == "--margin") {
      a.margin = true;
    } else if (arg == "--max-seconds") {
      a.solveOptions.maxSeconds = ParseNumber(arg, value(), 1, 1'000'000);
    } else if (arg == "--max-states") {
      a.solveOptions.maxStates = static_cast<uint64_t>(ParseNumber(arg, value(), 1, 1'000'000'000));
    } else if (arg == "--max-stones") {
      a.solveOptions.maxStones = ParseNumber(arg, value(), 0, 99);
    } else if (arg == "--max-memory") {
      a.solveOptions.maxMemoryMiB = static_cast<size_t>(ParseNumber(arg, value(), 1, 1 << 24));
    } else if (arg == "--threads") {
      a.solveOptions.threads = ParseNumber(arg, value(), 1, 1024);
    } else if (arg == "--progress") {
      a.progress = true;
    } else if (arg == "--prefer") {
      const std::string what = value();
      if (what == "ticks") {
        a.solveOptions.prefer = gd::SolvePrefer::Ticks;
      } else if (what == "stones") {
        a.solveOptions.prefer = gd::SolvePrefer::Stones;
      } else if (what == "margin") {
        a.solveOptions.prefer = gd::SolvePrefer::Margin;
      } else {
        throw Unusable{"--prefer takes \"stones\", \"ticks\" or \"margin\""};
      }
    } else if (arg == "--expect") {
      if (value() != "clear") throw Unusable{"--expect takes only \"clear\""};
      a.expectClear = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      throw Unusable{"unknown option " + arg};
    } else {
      // A lone "-" also lands here as a file name, since an option must be longer than one
      // character.
      positional.push_back(arg);
    }
  }
  // Must come before the indexing below: it guarantees that positional holds at least one entry
  // when no data1 was given.
  CheckArgs(a, positional);
  if (a.data1.empty()) {
    a.stageFile = positional[0];
    if (positional.size() > 1) a.keyScript = positional[1];
  } else if (!positional.empty()) {
    // With --data1 the stage is already named, so the first file argument is the key script.
    a.keyScript = positional[0];
  }
  return a;
}

// StageDef from a stage file (as the editor opens one) or from a stage of data1.dat.
void LoadStage(gd::Game& game, const Args& a) {
  gd::GameState& s = game.state;
  if (a.data1.empty()) {
    // Tells two failures apart when no rows come back: a fault other than None means the file
    // could not be read, while None means it was read but is not a stage.
    gd::ReadFault fault = gd::ReadFault::None;
    const auto rows = gd::ReadStageFile(a.stageFile, &fault);
    // Departure [sim-unreadable]: a file that cannot be read is not called "not a stage file".
    if (!rows && fault != gd::ReadFault::None)
      throw Unusable{a.stageFile + ": cannot read the stage file (" + FaultText(fault) + ")"};
    if (!rows) throw Unusable{a.stageFile + ": not a stage file (12 lines of 15 characters)"};
    gd::SetStageZeroRows(s, *rows);
  } else {
    // A value returned here is the error message; an empty result means success.
    if (auto error = gd::LoadData1(s, a.data1)) throw Unusable{*error};
    s.StageNo = static_cast<int16_t>(a.stage);
  }
  // Comes after both branches, since it works on the stage text and number they have just put into
  // the state.
  gd::StageTextToDef(game);
  // Play goes on under stage number 0 whichever source was used, so a stage from data1 runs like
  // one from a stage file.
  s.StageNo = 0;
}

std::vector<gd::SimKeyEvent> LoadKeyScript(const std::string& path) {
  // The key script is optional, so an empty path gives no events rather than an error.
  if (path.empty()) return {};
  constexpr size_t kKeyScriptLimit = 16u << 20;  // a line a key event: hours of play
  const auto lines = gd::ReadTextLines(path, kKeyScriptLimit);
  if (!lines) throw Unusable{path + ": cannot read the key script"};
  std::string error;
  auto events = gd::ParseKeyScript(*lines, error);
  if (!events) throw Unusable{path + ": " + error};
  return *events;
}

// A private data folder for DemoData.dat, removed when the tool ends.
class DataFolder {
 public:
  // mkdtemp writes the unique name over the XXXXXX in place, so the pattern has to be a writable
  // string. If it fails, the constructor throws, the destructor never runs and nothing is removed.
  DataFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "glimmerdeep-sim-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw Unusable{"cannot make a temporary folder"};
    path_ = pattern;
  }
  ~DataFolder() {
    // The error_code form reports failure without throwing. The destructor may run while an
    // Unusable is already in flight, and a second exception then would end the program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would remove the same folder a second time, possibly while the other object still uses
  // it.
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;
  // The trailing slash is part of the result, as callers hand it straight to DataPath and
  // programFolder.
  std::string Path() const { return path_ + "/"; }

 private:
  std::string path_;
};

int Run(const Args& a) {
  // Read before the folder and game exist, so a bad script fails before any play is set up.
  const auto events = LoadKeyScript(a.keyScript);
  // Declared ahead of the platform and the game so that it is destroyed after them; the folder
  // outlasts everything that keeps files in it.
  DataFolder folder;
  gd::HeadlessPlatform platform;
  platform.realText = false;
  platform.programFolder = folder.Path();
  gd::Game game(platform);
  gd::SimOptions options = a.sim;
  if (!a.demoIn.empty()) options.start = gd::SimStart::Playback;
  if (!a.demoOut.empty()) options.start = gd::SimStart::Record;
  gd::PrepareSimGame(game, options);
  game.state.DataPath = folder.Path();
  LoadStage(game, a);
  // The demo is copied to the path the game itself uses, so DataPath must be set before this and
  // the copy must be in place before RunSim.
  if (!a.demoIn.empty() && !gd::CopyFileOver(a.demoIn, gd::DemoDataPath(game.state))) {
    throw Unusable{a.demoIn + ": cannot read the demo file"};
  }
  const gd::SimOutcome outcome = gd::RunSim(game, platform.sounds, options, events, std::cout);
  std::cout.flush();
  // The reason for a refusal is the last message the game showed on the platform; the fixed text
  // covers a refusal without one.
  if (outcome.end == gd::SimEnd::Refused) {
    std::cerr << (platform.messages.empty() ? "the stage cannot be played"
                                            : platform.messages.back())
              << '\n';
    return kExitUnusable;
  }
  gd::StopDemo(game);  // a recording is complete only once stopped
  if (!a.demoOut.empty() && !gd::CopyFileOver(gd::DemoDataPath(game.state), a.demoOut)) {
    throw Unusable{a.demoOut + ": cannot write the demo file"};
  }
  // The && binds tighter than the ?:, so only a run with --expect clear can return kExitNotClear;
  // otherwise a miss or a timeout still exits 0.
  return a.expectClear && outcome.end != gd::SimEnd::Clear ? kExitNotClear : kExitRun;
}

// A fresh game on the headless backend with the stage loaded, as a plain run starts one.
struct Session {
  // Follows the same order as Run: prepare the game, point DataPath at the folder, then load the
  // stage. Sessions given the same folder share one demo file, which is how WriteAndCheckDemo
  // hands a recording to its replay.
  Session(const Args& a, const std::string& folder) {
    platform.realText = false;
    platform.programFolder = folder;
    gd::PrepareSimGame(game, a.sim);
    game.state.DataPath = folder;
    LoadStage(game, a);
  }
  // Must stay declared before game, which is built from a reference to it; members are constructed
  // in order of declaration.
  gd::HeadlessPlatform platform;
  gd::Game game{platform};
};

// The progress line, rewritten in place about once a second: the search (exact, or the quick
// look that merges states), states expanded, the stones, jewels left and tick it has reached,
// its speed, the memory it holds and the time since the solve began.
void ShowProgress(const gd::SolveProgress& p) {
  char line[160];
  std::snprintf(line, sizeof line,
                "solve: %s %llu states, %d stones %d left tick %d, %.0f/s, %zu MiB, %.0f s",
                p.exact ? "exact" : "quick", static_cast<unsigned long long>(p.states), p.stones,
                p.jewels, p.ticks, p.statesPerSecond, p.bytes >> 20, p.seconds);
  // The carriage return goes back to the start of the line, and padding to 79 columns covers what
  // a longer earlier line left behind. Standard error keeps it out of the results on standard
  // output.
  std::fprintf(stderr, "\r%-79s", line);
  std::fflush(stderr);
}

std::string Effort(const gd::SolveResult& r) {
  char text[96];
  std::snprintf(text, sizeof text, "%llu states in %.2f s",
                static_cast<unsigned long long>(r.last.states), r.last.seconds);
  return text;
}

// The last line on standard error, whether or not progress was shown.
void ShowSummary(const gd::SolveResult& r, int threads, bool overwrite) {
  // A search that ends at once may report zero seconds, so the rate is then 0 instead of a
  // division by zero.
  const double rate = r.last.seconds > 0 ? static_cast<double>(r.last.states) / r.last.seconds : 0;
  std::fprintf(stderr,
               "%ssolve: %s; %llu states in %.1f s (%.0f states/s), %zu MiB at most, %d threads\n",
               overwrite ? "\r\033[K" : "", gd::SolveEndText(r.end),
               static_cast<unsigned long long>(r.last.states), r.last.seconds, rate,
               r.peakBytes >> 20, threads);
}

// Names the limit as the user would type it, for AnswerNotes; an end with no case of its own reads
// as the tick cap.
const char* BoundName(gd::SolveEnd end) {
  switch (end) {
    case gd::SolveEnd::StatesBound: return "--max-states";
    case gd::SolveEnd::TimeBound: return "--max-seconds";
    case gd::SolveEnd::MemoryBound: return "--max-memory";
    case gd::SolveEnd::Stopped: return "the stop";
    default: return "the tick cap";
  }
}

// What is known of the answer's stones, and of its margin when that was asked for.
std::string AnswerNotes(const gd::SolveResult& r) {
  std::string notes;
  // fewestProved is a lower bound on the stones needed. An answer with 5 stones and a bound of 5
  // is the fewest possible; with a bound of 3, the note says only that none with fewer than 3
  // exists and which limit stopped the proof.
  if (r.fewestProved >= r.stones) {
    notes = "the fewest stones";
  } else {
    notes = "the fewest stones not proved: none with fewer than " + std::to_string(r.fewestProved) +
            " (" + BoundName(r.bound) + " ran out)";
  }
  // Zero slips means no margin was measured, so nothing is said of it. With 40 slips of which 3
  // fail, the note reads "margin not whole: 3 of 40 slips fail".
  if (r.slips > 0) {
    notes += r.slipsFailing == 0 ? "; margin whole (" + std::to_string(r.slips) + " slips)"
                                 : "; margin not whole: " + std::to_string(r.slipsFailing) +
                                       " of " + std::to_string(r.slips) + " slips fail";
  }
  return notes;
}

// The answer is trusted only after the game's own recorder has stored it and its own player
// has cleared the stage from that file.
int WriteAndCheckDemo(const Args& a, const std::string& folder, const gd::SolveResult& solved) {
  {
    // The inner block ends the recording session before the replay starts, so only the demo file
    // in the folder passes between them.
    Session record(a, folder);
    gd::RecordSolution(record.game, record.platform.sounds, a.sim, solved);
  }
  Session replay(a, folder);
  // A stream without a buffer drops whatever is written to it, which silences the trace of the
  // replay.
  std::ostream discard(nullptr);
  const gd::SimOutcome outcome =
      gd::PlayBackDemo(replay.game, replay.platform.sounds, a.sim, solved.ticks + 32, discard);
  if (outcome.end != gd::SimEnd::Clear) {
    std::cout << "the demo of the solution did not clear the stage when played back (END at tick "
              << outcome.tick << ")\n";
    return kExitNotClear;
  }
  std::cout << "solved: " << outcome.tick << " ticks, " << replay.game.state.StoneCount
            << " stones, " << solved.inputs.size() << " inputs (" << Effort(solved) << "; "
            << AnswerNotes(solved) << ")\n";
  // The demo is copied out only after the replay has cleared the stage, so a failed check leaves
  // the user's file untouched.
  if (!a.demoOut.empty()) {
    if (!gd::CopyFileOver(gd::DemoDataPath(replay.game.state), a.demoOut)) {
      throw Unusable{a.demoOut + ": cannot write the demo file"};
    }
    std::cout << "demo written to " << a.demoOut << '\n';
  }
  return kExitRun;
}

// Plays demo bytes through the game's own player in a fresh game: how the play ended, and
// whether it ended by the give-up that follows the last input.
struct PlayerRun {
  gd::SimOutcome outcome;
  // Tells apart the two causes of a Miss; Ending reads it in that case only.
  bool ranOut = false;
  std::string refusal;  // the message of a stage that setup refused
};

PlayerRun PlayThroughPlayer(const Args& a, const std::string& folder,
                            const std::vector<uint8_t>& demo, int maxTicks) {
  // Each call starts from a new Session, so nothing in the game state carries over from one slip
  // to the next; only the demo file is replaced in the shared folder.
  Session run(a, folder);
  if (!gd::WriteFileBytes(gd::DemoDataPath(run.game.state), demo)) {
    throw Unusable{"cannot write a demo into the temporary folder"};
  }
  std::ostream discard(nullptr);
  PlayerRun played;
  played.outcome = gd::PlayBackDemo(run.game, run.platform.sounds, a.sim, maxTicks, discard);
  played.ranOut = run.game.state.DemoAct == gd::VkEnter;
  const auto& shown = run.platform.messages;
  // Filled in after every play, refused or not, so it means something only when the outcome is
  // Refused.
  played.refusal = shown.empty() ? "the stage cannot be played" : shown.back();
  return played;
}

std::string Ending(const PlayerRun& run) {
  const std::string tick = std::to_string(run.outcome.tick);
  switch (run.outcome.end) {
    case gd::SimEnd::Clear: return "clears at tick " + tick;
    case gd::SimEnd::Miss:
      // A miss by give-up means the inputs ran out, while any other miss means the player was
      // caught.
      return run.ranOut ? "gives up at tick " + tick + ", the inputs used up before the last jewel"
                        : "caught at tick " + tick;
    case gd::SimEnd::Timeout: return "still playing at tick " + tick;
    default: return "ends at tick " + tick;
  }
}

// Every slip of the demo's route replayed through the game's own player; exit 0 only when
// every one still clears.
int MeasureMargin(const Args& a) {
  const auto bytes = gd::ReadFileBytes(a.demoIn, 1 << 20);
  if (!bytes) throw Unusable{a.demoIn + ": cannot read the demo file"};
  const gd::Route route = gd::RouteFromDemo(*bytes);
  const int maxTicks = gd::RouteTickCap(route.size() + 16);
  DataFolder folder;
  // The unchanged demo goes first: if it does not clear the stage by itself, failing slips would
  // say nothing about its margin.
  const PlayerRun asRecorded = PlayThroughPlayer(a, folder.Path(), *bytes, maxTicks);
  if (asRecorded.outcome.end == gd::SimEnd::Refused) {
    std::cerr << asRecorded.refusal << '\n';
    return kExitUnusable;
  }
  if (asRecorded.outcome.end != gd::SimEnd::Clear) {
    std::cout << "margin: the demo itself does not clear the stage: " << Ending(asRecorded) << '\n';
    return kExitNotClear;
  }
  // Used only to name slips in the report. If the route play cannot start, it stays empty and the
  // measurement goes on.
  std::vector<int> readTicks;
  {
    Session rules(a, folder.Path());
    if (gd::StartRoutePlay(rules.game)) {
      readTicks = gd::PlayRoute(rules.game, route, maxTicks).readTicks;
    }
  }
  const std::vector<gd::Slip> slips = gd::HumanSlips(route);
  int failed = 0;
  for (const gd::Slip& slip : slips) {
    const PlayerRun run = PlayThroughPlayer(
        a, folder.Path(), gd::DemoFromRoute(gd::ApplySlip(route, slip)), maxTicks + 16);
    // Only slips that fail get a line; any ending but Clear counts as a failure, a timeout
    // included.
    if (run.outcome.end == gd::SimEnd::Clear) continue;
    ++failed;
    std::cout << "slip: " << gd::SlipName(slip, route, readTicks) << ": " << Ending(run) << '\n';
  }
  const size_t total = slips.size();
  // With 40 slips and 3 failures this prints "not whole, 37 of 40". A route with no slips at all
  // counts as whole and exits 0.
  std::cout << "margin: " << (failed == 0 ? "whole" : "not whole") << ", "
            << total - static_cast<size_t>(failed) << " of " << total
            << " slips still clear (the demo clears at tick " << asRecorded.outcome.tick << ", "
            << route.size() << " inputs)\n";
  return failed == 0 ? kExitRun : kExitNotClear;
}

int Solve(const Args& a) {
  DataFolder folder;
  gd::SolveOptions options = a.solveOptions;
  // Progress shows by itself on a terminal; --progress forces it when standard error goes to a
  // file or pipe.
  const bool live = a.progress || isatty(STDERR_FILENO) != 0;
  if (live) options.progress = ShowProgress;
  // The command line accepts only 1 or more, so 0 here means no choice was made.
  // hardware_concurrency may return 0 when it cannot tell, hence the floor of one thread.
  if (options.threads == 0) {
    options.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  }
  // Lives outside the block so that the answer survives the search session, which is gone before
  // the demo is recorded and replayed.
  gd::SolveResult result;
  {
    Session search(a, folder.Path());
    result = gd::SolveStage(search.game, options);
    if (result.end != gd::SolveEnd::Refused) ShowSummary(result, options.threads, live);
    if (result.end == gd::SolveEnd::Refused) {
      const auto& shown = search.platform.messages;
      std::cerr << (shown.empty() ? "the stage cannot be played" : shown.back()) << '\n';
      return kExitUnusable;
    }
  }
  if (result.end == gd::SolveEnd::Solved) return WriteAndCheckDemo(a, folder.Path(), result);
  // Every end but Solved and Refused comes here, so running out of time or memory exits with the
  // same code as a search that found no answer.
  std::cout << gd::SolveEndText(result.end) << " (" << Effort(result) << ")\n";
  return kExitNotClear;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    // Help counts only as the sole argument and goes to standard output with exit 0. Beside other
    // arguments it is an unknown option and ends in the handler below.
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
      std::cout << kUsage;
      return kExitRun;
    }
    const Args args = ParseArgs(argc, argv);
    // CheckArgs has already refused --margin together with --solve, so the order of these two
    // tests does not matter.
    if (args.margin) return MeasureMargin(args);
    return args.solve ? Solve(args) : Run(args);
  } catch (const Unusable& error) {
    std::cerr << "glimmerdeep-sim: " << error.message << '\n' << kUsage;
    return kExitUnusable;
  }
}
