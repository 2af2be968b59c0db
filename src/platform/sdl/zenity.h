#pragma once
#include <optional>
#include <string>

#include "platform/platform.h"

namespace gd {

enum class ZenityKind { Info, Warning };

// Dialogs through zenity, started with an argument vector (never a shell). Each returns false
// or nothing when zenity could not be started, so the caller can fall back.
bool ZenityMessage(const std::string& text, ZenityKind kind);
std::optional<bool> ZenityQuestion(const std::string& text);

struct ZenityFileResult {
  std::optional<std::string> path;  // nothing: cancelled or unavailable
  bool unavailable = false;         // zenity could not be started
};
ZenityFileResult ZenityFileDialog(const FileDialogRequest& request);

// The argument vector of a file dialog, without running it.
std::vector<std::string> ZenityFileArguments(const FileDialogRequest& request);

}  // namespace gd
