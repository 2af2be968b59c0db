#include "store/save.h"

#include <algorithm>

#include "platform/files.h"
#include "state/hall_codes.h"
#include "state/narrow.h"
#include "state/scale.h"
#include "store/demo.h"

namespace gd {
namespace {

constexpr int kOptionJoystick = 1, kOptionMusic = 2, kOptionSound = 4;

void SetDefaults(GameState& s) {
  s.ClearState.fill(0);
  s.ClearedCount = s.QuotaCount = s.LessonCount = 0;
  s.Floor = s.DoorCol = 0;
  s.HallRow = 4;
  s.OptJoystick = s.OptMusic = s.OptSound = true;
  s.ScreenScale = 1.0f;
}

void SetOptions(GameState& s, uint8_t bits) {
  s.OptJoystick = (bits & kOptionJoystick) != 0;
  s.OptMusic = (bits & kOptionMusic) != 0;
  s.OptSound = (bits & kOptionSound) != 0;
}

void CountProgress(GameState& s) {
  s.ClearedCount = s.QuotaCount = s.LessonCount = 0;
  for (size_t stage = 1; stage < kStageCount; ++stage) {
    if (s.ClearState[stage] == 0) continue;
    ++s.ClearedCount;
    if (stage <= 10) ++s.LessonCount;
    if (s.ClearState[stage] == 2) ++s.QuotaCount;
  }
}

std::string SavePath(const GameState& s) { return SaveFolder(s) + kSaveFileName; }

}  // namespace

// Departure [save-check]: the check bytes are ours: the sum of bytes 0..29 (at most 7650) taken
// modulo 251 and mixed with a fixed pattern, and the sum's high part folded with its low byte. A
// file edited by hand or cut short almost never passes both.
std::array<uint8_t, 2> CheckBytes(int sum) {
  return {static_cast<uint8_t>((sum % 251) ^ 0x5A),
          static_cast<uint8_t>(((sum >> 8) * 37 + (sum & 0xFF) * 11 + 0x3C) & 0xFF)};
}

// The older 4-byte form checks its one progress byte the same way.
std::array<uint8_t, 2> LegacyCheckBytes(uint8_t value) {
  return {static_cast<uint8_t>((value * 3 + 17) & 0xFF), static_cast<uint8_t>(value ^ 0xC3)};
}

// Departure [walker-settle]: a position in the middle of a move is never kept. Saved at the
// bottom exit the walker could never move again; saved at the top of the gate column her first
// hop drew her over the castle band.
HallPlace SettledHallPlace(int16_t floor, int16_t doorCol, int16_t hallRow) {
  if (hallRow == 5) return floor > 0 ? HallPlace{I16(floor - 1), 0, 2} : HallPlace{floor, 0, 4};
  if (hallRow == 0)
    return floor < kTopFloor ? HallPlace{I16(floor + 1), 0, 4} : HallPlace{floor, 0, 4};
  return {floor, doorCol, hallRow};
}

void SettleHallPosition(GameState& s) {
  const HallPlace p = SettledHallPlace(s.Floor, s.DoorCol, s.HallRow);
  s.Floor = p.Floor;
  s.DoorCol = p.DoorCol;
  s.HallRow = p.HallRow;
}

std::array<uint8_t, 32> ProgressBytes(const GameState& s) {
  std::array<uint8_t, 32> bytes{};
  for (int i = 0; i < 22; ++i) {
    int v = 0;
    for (int stage = 5 * i + 5; stage >= 5 * i + 1; --stage)
      v = v * 3 + s.ClearState[static_cast<size_t>(stage)];
    bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(v);
  }
  const HallPlace place = SettledHallPlace(s.Floor, s.DoorCol, s.HallRow);
  bytes[22] = static_cast<uint8_t>(place.Floor);
  bytes[23] = static_cast<uint8_t>(place.DoorCol);
  bytes[24] = static_cast<uint8_t>(place.HallRow);
  bytes[25] =
      static_cast<uint8_t>((s.OptJoystick ? kOptionJoystick : 0) | (s.OptMusic ? kOptionMusic : 0) |
                           (s.OptSound ? kOptionSound : 0));
  bytes[26] = static_cast<uint8_t>(ScaleIndex(s));
  int sum = 0;
  for (int i = 0; i < 30; ++i) sum += bytes[static_cast<size_t>(i)];
  const auto check = CheckBytes(sum);
  bytes[30] = check[0];
  bytes[31] = check[1];
  return bytes;
}

void TakeOverOldFiles(Game& game) {
  const std::string from = game.platform.ProgramFolder() + "Dat/";
  const std::string& to = SaveFolder(game.state);
  if (from == to) return;
  for (const char* name : {kSaveFileName, kDemoFileName}) {
    // Only a folder where the file is missing takes it, so a later start never replaces the
    // progress made since with the old file.
    if (!FileExists(from + name) || FileExists(to + name)) continue;
    const auto bytes = ReadFileBytes(from + name, 64 << 20);
    if (!bytes || !WriteFileBytes(to + name, *bytes))
      game.platform.MessageBox("以前のファイル " + from + name + " を " + to +
                                   " へ写せませんでした。元のファイルはそのまま残っています。",
                               MessageKind::Warning);
  }
}

namespace {

// Departure [save-damaged]: a save whose check bytes fail is moved aside rather than
// overwritten at the next close, and the player is told once; one damaged byte used to lose
// all progress for good.
std::string SetDamagedSaveAside(const std::string& path) {
  const std::string head = "セーブデータ " + path + " が壊れていたため、最初から始めます。\n";
  if (const auto kept = KeepAside(path, kDamagedSaveSuffix))
    return head + "壊れたファイルは " + *kept + " として残してあります。";
  return head + "壊れたファイルを別の名前で残せませんでした。";
}

}  // namespace

std::optional<std::string> LoadProgress(Game& game) {
  GameState& s = game.state;
  SetDefaults(s);
  const std::string path = SavePath(s);
  // Departure [save-temporaries]: temporaries of a save that was killed are removed.
  RemoveStaleTemporaries(path);
  const auto bytes = ReadFileBytes(path, 32);
  // Departure [save-short]: a file of fewer than 4 bytes holds nothing of either form.
  if (!bytes || bytes->size() < 4) return std::nullopt;
  if (bytes->size() < 32) {
    LoadLegacySave(game, *bytes);
    if (LegacyCheckBytes((*bytes)[0]) != std::array<uint8_t, 2>{(*bytes)[1], (*bytes)[2]})
      return SetDamagedSaveAside(path);
    return std::nullopt;
  }
  const auto& b = *bytes;
  int sum = 0;
  for (int i = 0; i < 30; ++i) sum += b[static_cast<size_t>(i)];
  if (CheckBytes(sum) != std::array<uint8_t, 2>{b[30], b[31]}) return SetDamagedSaveAside(path);
  for (int i = 0; i < 22; ++i) {
    int v = b[static_cast<size_t>(i)];
    for (int j = 1; j <= 5; ++j) {
      s.ClearState[static_cast<size_t>(5 * i + j)] = I16(v % 3);
      v /= 3;
    }
  }
  CountProgress(s);
  // Departure [save-ranges]: a position or scale out of its range keeps its default, while
  // the progress is kept.
  if (b[22] <= 11) s.Floor = b[22];
  if (b[23] <= 5) s.DoorCol = b[23];
  if (b[24] <= 5) s.HallRow = b[24];
  SettleHallPosition(s);
  SetOptions(s, b[25]);
  if (b[26] <= 4) SetScreenScale(s, b[26]);
  return std::nullopt;
}

void LoadLegacySave(Game& game, std::span<const uint8_t> bytes) {
  GameState& s = game.state;
  if (bytes.size() < 4) return;
  int n = LegacyCheckBytes(bytes[0]) == std::array<uint8_t, 2>{bytes[1], bytes[2]} ? bytes[0] : 0;
  if (n > 101)
    n = 100;
  else if (n >= 1)
    n -= 1;
  for (int stage = 1; stage <= n + 10; ++stage) s.ClearState[static_cast<size_t>(stage)] = 1;
  s.ClearedCount = I16(n + 10);
  s.LessonCount = 10;
  SetOptions(s, bytes[3]);
}

bool SaveProgress(Game& game) {
  const std::string path = SavePath(game.state);
  const auto bytes = ProgressBytes(game.state);
  // Bytes after the 32nd of an existing file are kept; the new file replaces the old one in
  // a single rename, so a crash leaves either the old file or the new one.
  std::vector<uint8_t> file = ReadFileBytes(path, 1 << 20).value_or(std::vector<uint8_t>{});
  if (file.size() < bytes.size()) file.resize(bytes.size());
  std::copy(bytes.begin(), bytes.end(), file.begin());
  const bool ok = WriteFileBytes(path, file);
  // Departure [save-unwritable]: a save that cannot be written is told; the old file stays.
  if (!ok) {
    game.platform.MessageBox(
        "セーブデータを書き込めませんでした。進行状況は保存されていません。\n" + path,
        MessageKind::Warning);
  }
  return ok;
}

}  // namespace gd
