// Any bytes as the settings file's lines: read or refused whole; what is read is a usable key
// map and survives being written and read again unchanged.
#include <cstdlib>
#include <string>
#include <vector>

#include "state/key_map.h"
#include "store/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n')
      lines.emplace_back();
    else
      lines.back().push_back(static_cast<char>(data[i]));
  }
  const auto settings = gd::ParseSettings(lines);
  if (!settings) return 0;
  if (!gd::IsUsableKeyMap(settings->keys)) std::abort();
  if (gd::ParseSettings(gd::SettingsLines(*settings)) != settings) std::abort();
  return 0;
}
