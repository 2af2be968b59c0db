#pragma once
#include <string>
#include <vector>

namespace gd::test {

struct SimRun {
  int status = -1;  // exit status, 128 + signal when killed
  std::string out, err;
};

// The whole of a file as text (empty when it cannot be read).
std::string ReadAll(const std::string& path);

// The built glimmerdeep-sim run with an argument vector (no shell), both outputs captured.
SimRun RunSimTool(std::vector<std::string> args);

}  // namespace gd::test
