// The modal dialogs: zenity's, else SDL's own boxes, else the game's own box in its window.
#include <algorithm>
#include <cstdio>
#include <optional>

#include "platform/encoding.h"
#include "platform/raster.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/zenity.h"

namespace gd {
namespace {

constexpr const char* kBoxFont = "ＭＳ Ｐゴシック";
constexpr double kBoxPoints = 11;
constexpr Colour kChosenFace = 0x316AC5;
constexpr int kPad = 12;

std::vector<std::string> SplitAtNewlines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Breaks a line between characters where it would be wider than most (a long path).
std::vector<std::string> Wrapped(FontRenderer& fonts, double points, const std::string& line,
                                 int most) {
  std::vector<std::string> lines;
  std::string current;
  for (size_t pos = 0; pos < line.size();) {
    const size_t n = Utf8CharBytes(line, pos);
    const std::string next = current + line.substr(pos, n);
    if (!current.empty() && fonts.Measure(kBoxFont, points, next).w > most) {
      lines.push_back(current);
      current = line.substr(pos, n);
    } else {
      current = next;
    }
    pos += n;
  }
  lines.push_back(current);
  return lines;
}

struct BoxLayout {
  std::vector<std::string> lines;
  std::vector<std::string> buttons;
  double points = kBoxPoints;
  int w = 0, h = 0, lineH = 0, buttonW = 0, buttonH = 0;
};

BoxLayout LayOutBox(FontRenderer& fonts, double scale, int windowW, const std::string& text,
                    bool question) {
  BoxLayout b;
  b.points = kBoxPoints * scale;
  const int pad = static_cast<int>(kPad * scale);
  const int most = std::max(64, windowW - 4 * pad);
  for (const std::string& line : SplitAtNewlines(text))
    for (std::string& piece : Wrapped(fonts, b.points, line, most - 2 * pad))
      b.lines.push_back(std::move(piece));
  b.buttons =
      question ? std::vector<std::string>{"はい", "いいえ"} : std::vector<std::string>{"OK"};
  b.lineH = fonts.Measure(kBoxFont, b.points, "ＭＳ").h;
  int textW = 0;
  for (const std::string& line : b.lines)
    textW = std::max(textW, fonts.Measure(kBoxFont, b.points, line).w);
  b.buttonW = fonts.Measure(kBoxFont, b.points, "いいえ").w + 2 * pad;
  b.buttonH = b.lineH + pad / 2;
  const int buttonsW = static_cast<int>(b.buttons.size()) * (b.buttonW + pad) - pad;
  b.w = std::min(most, std::max(textW, buttonsW) + 2 * pad);
  b.h = pad + b.lineH * static_cast<int>(b.lines.size()) + pad + b.buttonH + pad;
  return b;
}

Surface DrawBox(FontRenderer& fonts, double scale, const BoxLayout& b, size_t chosen) {
  const int pad = static_cast<int>(kPad * scale);
  Surface box(b.w, b.h, kLegendBack);
  DrawBoxOutline(box, 0, 0, b.w - 1, b.h - 1, kBorderColour);
  int y = pad;
  for (const std::string& line : b.lines) {
    fonts.Draw(box, kBoxFont, b.points, kBlack, pad, y, line);
    y += b.lineH;
  }
  y += pad;
  const int buttonsW = static_cast<int>(b.buttons.size()) * (b.buttonW + pad) - pad;
  int x = (b.w - buttonsW) / 2;
  for (size_t i = 0; i < b.buttons.size(); ++i) {
    const bool on = i == chosen;
    if (on) FillBox(box, x, y, x + b.buttonW - 1, y + b.buttonH - 1, kChosenFace);
    DrawBoxOutline(box, x, y, x + b.buttonW - 1, y + b.buttonH - 1, kBorderColour);
    const TextSize ts = fonts.Measure(kBoxFont, b.points, b.buttons[i]);
    fonts.Draw(box, kBoxFont, b.points, on ? kWhite : kBlack, x + (b.buttonW - ts.w) / 2,
               y + (b.buttonH - ts.h) / 2, b.buttons[i]);
    x += b.buttonW + pad;
  }
  return box;
}

}  // namespace

void SdlPlatform::KeepWindowAlive() {
  SDL_PumpEvents();
  std::vector<SDL_Event> kept;
  bool exposed = false;
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) > 0) {
    if (e.window.event == SDL_WINDOWEVENT_EXPOSED)
      exposed = true;
    else
      kept.push_back(e);
  }
  if (!kept.empty()) SDL_PeepEvents(kept.data(), static_cast<int>(kept.size()), SDL_ADDEVENT, 0, 0);
  // The window surface still holds the last picture shown; showing it again repaints.
  if (exposed && window_) SDL_UpdateWindowSurface(window_);
  SDL_FlushEvent(SDL_KEYDOWN);
  SDL_FlushEvent(SDL_TEXTINPUT);
}

void SdlPlatform::DropKeysPressed() {
  SDL_PumpEvents();
  SDL_FlushEvent(SDL_KEYDOWN);
  SDL_FlushEvent(SDL_TEXTINPUT);
}

// Departure [own-box]: when neither zenity nor SDL can show a box (no X core fonts), the game
// shows the message itself over its window rather than lose it. Enter, Space, Z or X take the
// chosen button; the arrows choose; Esc answers No; Y and N answer at once.
bool SdlPlatform::OwnMessageBox(const std::string& text, bool question) {
  if (!window_) return false;
  SDL_ShowWindow(window_);
  SDL_Surface* s = WindowSurface();
  if (!s) return false;
  SDL_Surface* under = SDL_ConvertSurface(s, s->format, 0);
  const double scale = layoutApplied_ ? std::max(1.0, layout_.pict.w / 480.0) : 1.0;
  const BoxLayout layout = LayOutBox(fonts_, scale, s->w, text, question);
  // Over the middle of Pict, where the game's own texts are.
  const Rect area = layoutApplied_ ? layout_.pict : Rect{0, 0, s->w, s->h};
  const int x = area.x + (area.w - layout.w) / 2, y = area.y + (area.h - layout.h) / 2;
  size_t chosen = 0;
  std::optional<bool> answer;
  bool quit = false;
  while (!answer) {
    CopyToSdl(s, DrawBox(fonts_, scale, layout, chosen), x, y);
    SDL_UpdateWindowSurface(window_);
    SDL_Event e;
    if (!SDL_WaitEvent(&e)) break;
    if (e.type == SDL_QUIT ||
        (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
      quit = true;  // closing the window answers No and then closes the game as ever
      answer = !question;
    } else if (e.type == SDL_KEYDOWN) {
      switch (e.key.keysym.sym) {
        case SDLK_LEFT:
        case SDLK_RIGHT:
        case SDLK_TAB: chosen = (chosen + 1) % layout.buttons.size(); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
        case SDLK_z:
        case SDLK_x: answer = chosen == 0; break;
        case SDLK_ESCAPE: answer = !question; break;
        case SDLK_y:
          if (question) answer = true;
          break;
        case SDLK_n:
          if (question) answer = false;
          break;
        default: break;
      }
    }
  }
  if (under) {
    SDL_BlitSurface(under, nullptr, s, nullptr);
    SDL_FreeSurface(under);
  }
  SDL_UpdateWindowSurface(window_);
  if (quit) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
  }
  return answer.value_or(false);
}

// Departure [messages-stderr]: every message also goes to standard error, so none is lost
// where no box can be shown at all.
void SdlPlatform::MessageBox(const std::string& text, MessageKind kind) {
  std::fprintf(stderr, "glimmerdeep: %s\n", text.c_str());
  const bool warning = kind == MessageKind::Warning;
  const WhileOpen alive = [this] { KeepWindowAlive(); };
  if (!ZenityMessage(text, warning ? ZenityKind::Warning : ZenityKind::Info, alive) &&
      SDL_ShowSimpleMessageBox(warning ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_INFORMATION,
                               "Glimmerdeep", text.c_str(), window_) != 0)
    OwnMessageBox(text, false);
  DropKeysPressed();
}

bool SdlPlatform::AskYesNo(const std::string& text) {
  std::fprintf(stderr, "glimmerdeep: %s\n", text.c_str());
  bool yes = false;
  if (auto answer = ZenityQuestion(text, [this] { KeepWindowAlive(); })) {
    yes = *answer;
  } else {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "はい"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "いいえ"}};
    const SDL_MessageBoxData data{
        SDL_MESSAGEBOX_INFORMATION, window_, "Glimmerdeep", text.c_str(), 2, buttons, nullptr};
    int pressed = 0;
    if (SDL_ShowMessageBox(&data, &pressed) == 0)
      yes = pressed == 1;
    else
      yes = OwnMessageBox(text, true);
  }
  DropKeysPressed();
  return yes;
}

// Departure [dialog-expose]: while a file dialog is open the window is repainted when
// uncovered, and keys pressed at the game meanwhile are dropped, not run after it closes.
std::optional<std::string> SdlPlatform::FileDialog(const FileDialogRequest& request) {
  const ZenityFileResult result = ZenityFileDialog(request, [this] { KeepWindowAlive(); });
  DropKeysPressed();
  if (result.unavailable)
    MessageBox("ファイルダイアログを開けません (zenity が見つかりません)。", MessageKind::Warning);
  return result.path;
}

}  // namespace gd
