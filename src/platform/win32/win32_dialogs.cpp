// The message boxes and the common open and save dialogs.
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

// Only the warning carries an icon; a plain message and a Yes/No question have none.
void Win32Platform::MessageBox(const std::string& text, MessageKind kind) {
  MessageBoxW(window_, Wide(text).c_str(), kBoxCaption,
              MB_OK | (kind == MessageKind::Warning ? MB_ICONWARNING : 0u));
}

bool Win32Platform::AskYesNo(const std::string& text) {
  return MessageBoxW(window_, Wide(text).c_str(), kBoxCaption, MB_YESNO) == IDYES;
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
  if (!chosen) return std::nullopt;  // cancelled, or the dialog could not open
  name.resize(name.find(L'\0'));
  if (name.empty()) return std::nullopt;
  return Utf8(name);
}

}  // namespace gd
