// The message boxes and the common open and save dialogs.
#include <cstdio>

#include "platform/win32/wide.h"
#include "platform/win32/win32_platform.h"

namespace gd {
namespace {

constexpr wchar_t kBoxCaption[] = L"Glimmerdeep";
constexpr size_t kPathCapacity = 32768;  // the longest path the API takes

}  // namespace

std::wstring FileDialogFilter(const FileDialogRequest& request) {
  std::wstring filter;
  for (const auto& [description, patterns] : request.filters) {
    filter += Wide(description);
    filter.push_back(L'\0');
    filter += Wide(patterns);
    filter.push_back(L'\0');
  }
  filter.push_back(L'\0');
  return filter;
}

DWORD FileDialogFlags(const FileDialogRequest& request) {
  return request.save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
}

// Departure [dialog-expose], as on Linux: keys pressed at the game while one of its dialogs
// was open are dropped, not run after it closes; releases still count, so no key stays held.
void Win32Platform::DropKeysPressed() {
  MSG msg;
  while (PeekMessageW(&msg, window_, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) {}
  std::erase_if(events_, [](const WindowEvent& e) { return e.kind == WindowEvent::Kind::KeyDown; });
}

// Only the warning carries an icon; a plain message and a Yes/No question have none.
// Departure [messages-stderr], as on Linux: each message goes to standard error too.
void Win32Platform::MessageBox(const std::string& text, MessageKind kind) {
  std::fprintf(stderr, "glimmerdeep: %s\n", text.c_str());
  MessageBoxW(window_, Wide(text).c_str(), kBoxCaption,
              MB_OK | (kind == MessageKind::Warning ? MB_ICONWARNING : 0u));
  DropKeysPressed();
}

bool Win32Platform::AskYesNo(const std::string& text) {
  std::fprintf(stderr, "glimmerdeep: %s\n", text.c_str());
  const bool yes = MessageBoxW(window_, Wide(text).c_str(), kBoxCaption, MB_YESNO) == IDYES;
  DropKeysPressed();
  return yes;
}

std::optional<std::string> Win32Platform::FileDialog(const FileDialogRequest& request) {
  const std::wstring filter = FileDialogFilter(request);
  const std::wstring title = Wide(request.title);
  std::wstring name = Wide(request.initialName);
  if (name.size() >= kPathCapacity) name.clear();
  name.resize(kPathCapacity, L'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = window_;
  dialog.lpstrFilter = request.filters.empty() ? nullptr : filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = name.data();
  dialog.nMaxFile = static_cast<DWORD>(name.size());
  dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();
  dialog.Flags = FileDialogFlags(request);
  const BOOL chosen = request.save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
  DropKeysPressed();
  if (!chosen) return std::nullopt;  // cancelled, or the dialog could not open
  name.resize(name.find(L'\0'));
  if (name.empty()) return std::nullopt;
  return Utf8(name);
}

}  // namespace gd
