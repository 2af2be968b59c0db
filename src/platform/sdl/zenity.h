#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/platform.h"

namespace gd {

enum class ZenityKind { Info, Warning };

// Dialogs through zenity, started with an argument vector (never a shell). Each returns false
// or nothing when zenity could not be started, so the caller can fall back. While the dialog is
// open, whileOpen runs every few tens of milliseconds (the game's window answers its repaints).
using WhileOpen = std::function<void()>;
bool ZenityMessage(const std::string& text, ZenityKind kind, const WhileOpen& whileOpen);
std::optional<bool> ZenityQuestion(const std::string& text, const WhileOpen& whileOpen);

struct ZenityFileResult {
  std::optional<std::string> path;  // nothing: cancelled or unavailable
  bool unavailable = false;         // zenity could not be started
};
ZenityFileResult ZenityFileDialog(const FileDialogRequest& request, const WhileOpen& whileOpen);

// The argument vector of a file dialog, without running it.
std::vector<std::string> ZenityFileArguments(const FileDialogRequest& request);

}  // namespace gd
