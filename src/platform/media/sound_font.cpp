/*
 * Cuts a SoundFont 2 bank down to what a MIDI file plays. PresetsPlayed walks the tracks, gathers
 * program changes and notes by channel, and gives the keys struck for each bank and program.
 * SubsetSoundFont takes such a map, follows it from presets through instruments to samples, keeps
 * the zones that can sound those keys, and writes a new file with the links renumbered. New
 * instrument and sample numbers have to be settled before zones are copied, because CopyZones
 * looks links up in them. Input that either one cannot handle gives nullopt, not a partial result.
 */
#include "platform/media/sound_font.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <vector>

namespace gd {
namespace {

// ---- MIDI ----

class MidiReader {
 public:
  // at and end are positions in the whole file, and the caller has checked that end lies within
  // bytes; the methods stay below end.
  MidiReader(std::span<const uint8_t> bytes, size_t at, size_t end)
      : bytes_(bytes), at_(at), end_(end) {}
  bool AtEnd() const { return at_ >= end_; }
  bool Byte(uint8_t& out) {
    if (at_ >= end_) return false;
    out = bytes_[at_++];
    return true;
  }
  bool Peek(uint8_t& out) const {
    if (at_ >= end_) return false;
    out = bytes_[at_];
    return true;
  }
  // A variable-length quantity: at most four bytes of seven bits.
  bool Number(uint32_t& out) {
    out = 0;
    for (int i = 0; i < 4; ++i) {
      uint8_t b = 0;
      if (!Byte(b)) return false;
      // Most significant group first: 0x81 0x48 gives 1 << 7 | 0x48, which is 200.
      out = out << 7 | (b & 0x7Fu);
      if (!(b & 0x80)) return true;
    }
    return false;
  }
  bool Skip(uint32_t n) {
    if (n > end_ - at_) return false;
    at_ += n;
    return true;
  }
  bool Matches(const uint8_t* what, uint32_t n) const {
    return n <= end_ - at_ && std::memcmp(&bytes_[at_], what, n) == 0;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_, end_;
};

uint32_t Big32(std::span<const uint8_t> b, size_t at) {
  return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
}

// An event of one channel, where it stands: its tick, its track and its place in the track.
struct ChannelEvent {
  uint64_t tick;
  size_t track, order;
  int value;  // the program or the key
  // Members compare in the order declared: time first, then track, then place in the track.
  // PresetsPlayed sorts by this.
  auto operator<=>(const ChannelEvent&) const = default;
};
struct ChannelEvents {
  std::vector<ChannelEvent> programs, notes;
};

// Adds one track's events to channels. They stay there when it returns false, so the caller must
// then drop the lot. A track that just runs out without an end marker is accepted.
bool ScanTrack(MidiReader track, size_t trackNo, std::array<ChannelEvents, 16>& channels) {
  static constexpr uint8_t kGmOn[] = {0x7E, 0x7F, 0x09, 0x01, 0xF7};
  uint64_t tick = 0;
  uint8_t status = 0;
  for (size_t order = 0; !track.AtEnd(); ++order) {
    uint32_t delta = 0;
    if (!track.Number(delta)) return false;
    tick += delta;
    uint8_t b = 0;
    if (!track.Peek(b)) return false;
    // The status byte is taken only if its top bit is set. Otherwise the byte is data under
    // running status and stays unread, so that it comes back as d1 below.
    if (b & 0x80) {
      track.Byte(b);
      if (b < 0xF0) status = b;
    } else if (status == 0) {
      return false;  // running status with nothing to run on
    } else {
      b = status;
    }
    if (b == 0xFF) {
      uint8_t type = 0;
      uint32_t length = 0;
      if (!track.Byte(type) || !track.Number(length) || !track.Skip(length)) return false;
      if (type == 0x2F) return true;  // end of track
      continue;
    }
    if (b == 0xF0 || b == 0xF7) {
      uint32_t length = 0;
      if (!track.Number(length)) return false;
      // This exact message is the one system exclusive event let through; its length must match
      // too.
      if (b == 0xF0 && length == sizeof kGmOn && track.Matches(kGmOn, length)) {
        track.Skip(length);
        continue;
      }
      return false;
    }
    if (b >= 0xF0) return false;  // no other system message belongs in a file
    const int channel = b & 0x0F, kind = b >> 4;
    uint8_t d1 = 0, d2 = 0;
    if (!track.Byte(d1) || d1 & 0x80) return false;
    // Program change (0xC) and channel pressure (0xD) carry one data byte, the other kinds two:
    // 0x93 is kind 9 on channel 3 and reads two.
    if (kind != 0xC && kind != 0xD && (!track.Byte(d2) || d2 & 0x80)) return false;
    ChannelEvents& c = channels[static_cast<size_t>(channel)];
    // A note-on with velocity 0 is a note-off, so it strikes no key.
    if (kind == 0x9 && d2 > 0) c.notes.push_back({tick, trackNo, order, d1});
    if (kind == 0xC) c.programs.push_back({tick, trackNo, order, d1});
    // PresetsPlayed knows banks 0 and 128 alone, so a file that selects banks is refused instead
    // of being mapped to the wrong presets.
    if (kind == 0xB && (d1 == 0 || d1 == 32)) return false;  // bank select
  }
  return true;
}

// ---- SoundFont 2 ----

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Le32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
void Put16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v & 0xFFFF));
  Put16(out, static_cast<uint16_t>(v >> 16));
}
void Set16(std::string& s, size_t at, uint16_t v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>(v >> 8);
}
void Set32(std::string& s, size_t at, uint32_t v) {
  Set16(s, at, static_cast<uint16_t>(v & 0xFFFF));
  Set16(s, at + 2, static_cast<uint16_t>(v >> 16));
}

bool ReadAt(std::istream& in, uint64_t at, size_t n, void* out) {
  // A short read sets eof and fail bits that would make the next seek or read fail, so they go
  // first.
  in.clear();
  in.seekg(static_cast<std::streamoff>(at));
  in.read(static_cast<char*>(out), static_cast<std::streamsize>(n));
  return static_cast<size_t>(in.gcount()) == n;
}

struct Chunk {
  char id[4];
  uint64_t body = 0;  // offset of the body
  uint32_t size = 0;
};

// The chunks from `at` to `end`, each an id, a 32-bit size and a body padded to even length.
bool ReadChunks(std::istream& in, uint64_t at, uint64_t end, std::vector<Chunk>& out) {
  while (at + 8 <= end) {
    uint8_t head[8];
    if (!ReadAt(in, at, 8, head)) return false;
    Chunk c;
    std::memcpy(c.id, head, 4);
    c.size = Le32(head + 4);
    c.body = at + 8;
    if (c.body + c.size > end) return false;
    out.push_back(c);
    // The pad byte is not in size: a chunk at 12 with 5 bytes has its body at 20 and the next
    // chunk at 26.
    at = c.body + c.size + (c.size & 1);
  }
  return true;
}

const Chunk* Find(const std::vector<Chunk>& chunks, const char* id) {
  for (const Chunk& c : chunks)
    if (std::memcmp(c.id, id, 4) == 0) return &c;
  return nullptr;
}

// One list of fixed-size records of the preset data, the last one the terminal record.
struct Records {
  std::string bytes;
  size_t size = 0;
  // Counts the terminal record too, so callers take one off for real entries. size must be set
  // first.
  size_t Count() const { return bytes.size() / size; }
  const uint8_t* At(size_t i) const {
    return reinterpret_cast<const uint8_t*>(bytes.data()) + i * size;
  }
};

constexpr uint16_t kGenKeyRange = 43, kGenInstrument = 41, kGenSampleId = 53;

struct Zone {
  size_t gen0, gen1, mod0, mod1;
  int keyLow = 0, keyHigh = 127;
  int link = -1;  // the instrument or sample of the zone, -1 for a global zone
};

// The zones of preset (or instrument) i of `headers`, whose bag index sits at `bagField`.
bool ZonesOf(const Records& headers, size_t i, size_t bagField, const Records& bags,
             const Records& gens, const Records& mods, uint16_t linkGen, std::vector<Zone>& out) {
  out.clear();
  // The next header's bag index ends this one's zones, so i must be a real entry; for the last one
  // the terminal record gives the end.
  const size_t bag0 = Le16(headers.At(i) + bagField), bag1 = Le16(headers.At(i + 1) + bagField);
  // bag1 itself must exist, since the last zone reads bag b + 1 to find where its lists end.
  if (bag0 > bag1 || bag1 >= bags.Count()) return false;
  for (size_t b = bag0; b < bag1; ++b) {
    Zone z{Le16(bags.At(b)), Le16(bags.At(b + 1)), Le16(bags.At(b) + 2), Le16(bags.At(b + 1) + 2)};
    if (z.gen0 > z.gen1 || z.gen1 >= gens.Count() || z.mod0 > z.mod1 || z.mod1 >= mods.Count())
      return false;
    for (size_t g = z.gen0; g < z.gen1; ++g) {
      const uint8_t* gen = gens.At(g);
      if (Le16(gen) == kGenKeyRange) {
        z.keyLow = gen[2];
        z.keyHigh = gen[3];
      }
      if (Le16(gen) == linkGen) {
        if (z.link >= 0) return false;  // one instrument or sample to a zone
        z.link = Le16(gen + 2);
      }
    }
    out.push_back(z);
  }
  return true;
}

std::bitset<128> KeysIn(int low, int high) {
  std::bitset<128> keys;
  for (int k = std::max(low, 0); k <= std::min(high, 127); ++k) keys.set(static_cast<size_t>(k));
  return keys;
}

// Copies the zones kept into new bag, generator and modulator lists, renumbering the
// instrument or sample each one links to.
void CopyZones(const std::vector<Zone>& zones, const std::vector<bool>& keep, const Records& gens,
               const Records& mods, uint16_t linkGen, const std::map<int, int>& renumber,
               std::string& bagOut, std::string& genOut, std::string& modOut) {
  for (size_t z = 0; z < zones.size(); ++z) {
    if (!keep[z]) continue;
    // Written before the zone's own records go in, so the sizes give the index it starts at: 12
    // bytes of generators so far means index 3.
    Put16(bagOut, static_cast<uint16_t>(genOut.size() / 4));
    Put16(bagOut, static_cast<uint16_t>(modOut.size() / 10));
    for (size_t g = zones[z].gen0; g < zones[z].gen1; ++g) {
      const size_t at = genOut.size();
      genOut.append(reinterpret_cast<const char*>(gens.At(g)), 4);
      // Links are the one thing that changes. at() throws for a number missing from the map, but a
      // kept zone's link was entered when the zone was chosen.
      if (Le16(gens.At(g)) == linkGen)
        Set16(genOut, at + 2, static_cast<uint16_t>(renumber.at(Le16(gens.At(g) + 2))));
    }
    modOut.append(reinterpret_cast<const char*>(mods.At(zones[z].mod0)),
                  (zones[z].mod1 - zones[z].mod0) * 10);
  }
}

void PutChunk(std::string& out, const char* id, const std::string& body) {
  out.append(id, 4);
  Put32(out, static_cast<uint32_t>(body.size()));
  out += body;
  if (body.size() & 1) out.push_back('\0');
}

}  // namespace

std::optional<PresetKeys> PresetsPlayed(std::span<const uint8_t> midi) {
  if (midi.size() < 14 || std::memcmp(midi.data(), "MThd", 4) != 0) return std::nullopt;
  const uint32_t headerSize = Big32(midi, 4);
  if (headerSize < 6 || headerSize > midi.size() - 8) return std::nullopt;
  std::array<ChannelEvents, 16> channels;
  size_t tracks = 0;
  for (size_t at = 8 + headerSize; at + 8 <= midi.size();) {
    const uint32_t size = Big32(midi, at + 4);
    if (size > midi.size() - at - 8) return std::nullopt;
    if (std::memcmp(&midi[at], "MTrk", 4) == 0 &&
        !ScanTrack(MidiReader(midi, at + 8, at + 8 + size), tracks++, channels))
      return std::nullopt;
    at += 8 + size;
  }
  PresetKeys played;
  for (size_t c = 0; c < channels.size(); ++c) {
    ChannelEvents& ch = channels[c];
    // Channel index 9 is the percussion channel, whose presets sit in bank 128.
    const int bank = c == 9 ? 128 : 0;
    std::sort(ch.programs.begin(), ch.programs.end());
    for (const ChannelEvent& note : ch.notes) {
      const auto key = static_cast<size_t>(note.value);
      // The program set last before the note sounds it (program 0 when none was); one set
      // by another track at the same tick may come before or after, so it may sound it too.
      int program = 0;
      // With program 5 set at tick 0 and 7 set by track 0 at tick 480, a note on track 1 at tick
      // 480 marks its key under both: 7 in the last branch, 5 after the loop. The sort makes
      // program end as the latest one.
      for (const ChannelEvent& p : ch.programs) {
        if (p.tick < note.tick ||
            (p.tick == note.tick && p.track == note.track && p.order < note.order))
          program = p.value;
        else if (p.tick == note.tick && p.track != note.track)
          played[{bank, p.value}].set(key);
      }
      played[{bank, program}].set(key);
    }
  }
  return played;
}

std::optional<std::string> SubsetSoundFont(std::istream& font, const PresetKeys& wanted) {
  uint8_t head[12];
  if (!ReadAt(font, 0, 12, head) || std::memcmp(head, "RIFF", 4) != 0 ||
      std::memcmp(head + 8, "sfbk", 4) != 0)
    return std::nullopt;
  // Sizes are taken at their word only as far as the file goes.
  font.clear();
  font.seekg(0, std::ios::end);
  const auto length = static_cast<int64_t>(font.tellg());
  if (length < 12) return std::nullopt;
  std::vector<Chunk> top;
  // The lesser of the header's size and the file's length bounds the chunks, so buffers later
  // sized from a chunk stay within the file's length.
  if (!ReadChunks(font, 12, std::min<uint64_t>(8 + uint64_t{Le32(head + 4)}, uint64_t(length)),
                  top))
    return std::nullopt;
  const Chunk *info = nullptr, *sdta = nullptr, *pdta = nullptr;
  for (const Chunk& c : top) {
    char kind[4];
    // The first four bytes of a LIST body name its kind. The pointers kept below point into top,
    // which must not change after this.
    if (std::memcmp(c.id, "LIST", 4) != 0 || c.size < 4 || !ReadAt(font, c.body, 4, kind)) continue;
    if (std::memcmp(kind, "INFO", 4) == 0) info = &c;
    if (std::memcmp(kind, "sdta", 4) == 0) sdta = &c;
    if (std::memcmp(kind, "pdta", 4) == 0) pdta = &c;
  }
  if (!info || !sdta || !pdta) return std::nullopt;
  std::vector<Chunk> samplesData, presetData;
  if (!ReadChunks(font, sdta->body + 4, sdta->body + sdta->size, samplesData) ||
      !ReadChunks(font, pdta->body + 4, pdta->body + pdta->size, presetData))
    return std::nullopt;
  const Chunk* smpl = Find(samplesData, "smpl");
  // sm24 holds extra low bytes for 24-bit samples; the copy below moves 16-bit points alone, so
  // such a font is refused.
  if (!smpl || Find(samplesData, "sm24")) return std::nullopt;

  static constexpr std::pair<const char*, size_t> kLists[] = {
      {"phdr", 38}, {"pbag", 4},  {"pmod", 10}, {"pgen", 4}, {"inst", 22},
      {"ibag", 4},  {"imod", 10}, {"igen", 4},  {"shdr", 46}};
  std::map<std::string, Records> r;
  for (const auto& [id, size] : kLists) {
    const Chunk* c = Find(presetData, id);
    // At least one record has to be there, the terminal one, or Count() - 1 below would wrap.
    if (!c || c->size % size != 0 || c->size < size) return std::nullopt;
    Records& rec = r[id];
    rec.size = size;
    rec.bytes.resize(c->size);
    if (!ReadAt(font, c->body, c->size, rec.bytes.data())) return std::nullopt;
  }
  const Records &phdr = r["phdr"], &inst = r["inst"], &shdr = r["shdr"];
  const size_t presetCount = phdr.Count() - 1, instCount = inst.Count() - 1;
  const size_t sampleCount = shdr.Count() - 1;

  // The presets to keep, each with the keys it will be asked for.
  auto findPreset = [&](int bank, int program) -> int {
    for (size_t i = 0; i < presetCount; ++i)
      if (Le16(phdr.At(i) + 20) == program && Le16(phdr.At(i) + 22) == bank)
        return static_cast<int>(i);
    return -1;
  };
  std::map<int, std::bitset<128>> presets;
  for (const auto& [preset, keys] : wanted) {
    int found = findPreset(preset.first, preset.second);
    // A missing percussion kit falls back to {128, 0}; any other preset to the same program in
    // bank 0, then to {0, 0}. If that is missing too, the keys are dropped.
    if (found < 0 && preset.first == 128) found = findPreset(128, 0);
    if (found < 0 && preset.first != 128) found = findPreset(0, preset.second);
    if (found < 0 && preset.first != 128) found = findPreset(0, 0);
    // Several wanted presets can fall back to one, so the keys are joined.
    if (found >= 0) presets[found] |= keys;
  }

  // Their zones that can sound one of those keys, and the keys each instrument will get.
  std::map<int, std::vector<Zone>> presetZones;
  std::map<int, std::vector<bool>> presetKeep;
  std::map<int, std::bitset<128>> instKeys;
  for (const auto& [p, keys] : presets) {
    std::vector<Zone>& zones = presetZones[p];
    if (!ZonesOf(phdr, static_cast<size_t>(p), 24, r["pbag"], r["pgen"], r["pmod"], kGenInstrument,
                 zones))
      return std::nullopt;
    std::vector<bool>& keep = presetKeep[p];
    for (size_t z = 0; z < zones.size(); ++z) {
      const Zone& zone = zones[z];
      // Only keys that pass the preset zone go on to its instrument: with keys 36 and 60 and a
      // zone of 48 to 72, the instrument gets 60.
      const std::bitset<128> meet = keys & KeysIn(zone.keyLow, zone.keyHigh);
      // A global zone sets defaults for the rest and counts only in first place; later zones
      // without a link are dropped.
      const bool global = z == 0 && zone.link < 0;
      keep.push_back(global || (zone.link >= 0 && meet.any()));
      if (zone.link >= 0 && meet.any()) {
        if (static_cast<size_t>(zone.link) >= instCount) return std::nullopt;
        instKeys[zone.link] |= meet;
      }
    }
  }
  std::map<int, int> instNumber;
  // The right side is worked out before the new entry is made, so numbers start at 0: instruments
  // 3 and 9 become 0 and 1. The loop that writes the headers goes in the same key order, which is
  // what makes these numbers fit.
  for (const auto& [i, keys] : instKeys) instNumber[i] = static_cast<int>(instNumber.size());

  std::map<int, std::vector<Zone>> instZones;
  std::map<int, std::vector<bool>> instKeep;
  std::set<int> samples;
  for (const auto& [i, keys] : instKeys) {
    std::vector<Zone>& zones = instZones[i];
    if (!ZonesOf(inst, static_cast<size_t>(i), 20, r["ibag"], r["igen"], r["imod"], kGenSampleId,
                 zones))
      return std::nullopt;
    std::vector<bool>& keep = instKeep[i];
    for (size_t z = 0; z < zones.size(); ++z) {
      const Zone& zone = zones[z];
      const bool sounds = zone.link >= 0 && (keys & KeysIn(zone.keyLow, zone.keyHigh)).any();
      keep.push_back((z == 0 && zone.link < 0) || sounds);
      if (sounds) {
        if (static_cast<size_t>(zone.link) >= sampleCount) return std::nullopt;
        // A set, so a sample shared by zones or instruments is stored once.
        samples.insert(zone.link);
      }
    }
  }

  // The samples, each followed by the 46 zero points the format asks for; their headers
  // move with them.
  std::map<int, int> sampleNumber;
  for (int s : samples) sampleNumber[s] = static_cast<int>(sampleNumber.size());
  const uint32_t smplPoints = smpl->size / 2;
  std::string sampleData, sampleHeaders;
  for (int s : samples) {
    const uint8_t* h = shdr.At(static_cast<size_t>(s));
    const uint32_t start = Le32(h + 20), end = Le32(h + 24);
    if (start > end || end > smplPoints) return std::nullopt;
    const uint32_t at = static_cast<uint32_t>(sampleData.size() / 2);
    const size_t from = sampleData.size();
    sampleData.resize(from + (end - start) * 2);
    if (!ReadAt(font, smpl->body + uint64_t{start} * 2, (end - start) * 2, &sampleData[from]))
      return std::nullopt;
    sampleData.append(46 * 2, '\0');
    const size_t hat = sampleHeaders.size();
    sampleHeaders.append(reinterpret_cast<const char*>(h), 46);
    // Start, end and the two loop points move by the same distance. After a first sample of 500
    // points, at is 546, so start 1000 and loop start 1100 become 546 and 646.
    for (size_t field = 20; field <= 32; field += 4)
      Set32(sampleHeaders, hat + field, Le32(h + field) - start + at);
    // A stereo partner left out is no partner: the synthesiser plays each zone's own sample.
    const uint16_t link = Le16(h + 42);
    const auto partner = sampleNumber.find(link);
    Set16(sampleHeaders, hat + 42,
          static_cast<uint16_t>(partner != sampleNumber.end() ? partner->second : 0));
  }
  sampleHeaders.append(reinterpret_cast<const char*>(shdr.At(sampleCount)), 46);

  std::string pbag, pgen, pmod, headers;
  for (const auto& [p, zones] : presetZones) {
    const size_t at = headers.size();
    headers.append(reinterpret_cast<const char*>(phdr.At(static_cast<size_t>(p))), 38);
    // Set before CopyZones adds bags, so it names this preset's first one.
    Set16(headers, at + 24, static_cast<uint16_t>(pbag.size() / 4));
    CopyZones(zones, presetKeep[p], r["pgen"], r["pmod"], kGenInstrument, instNumber, pbag, pgen,
              pmod);
  }
  headers.append(reinterpret_cast<const char*>(phdr.At(presetCount)), 38);
  Set16(headers, headers.size() - 38 + 24, static_cast<uint16_t>(pbag.size() / 4));

  std::string ibag, igen, imod, instHeaders;
  for (const auto& [i, zones] : instZones) {
    const size_t at = instHeaders.size();
    instHeaders.append(reinterpret_cast<const char*>(inst.At(static_cast<size_t>(i))), 22);
    Set16(instHeaders, at + 20, static_cast<uint16_t>(ibag.size() / 4));
    CopyZones(zones, instKeep[i], r["igen"], r["imod"], kGenSampleId, sampleNumber, ibag, igen,
              imod);
  }
  instHeaders.append(reinterpret_cast<const char*>(inst.At(instCount)), 22);
  Set16(instHeaders, instHeaders.size() - 22 + 20, static_cast<uint16_t>(ibag.size() / 4));

  // Each list ends in a terminal record pointing past the last zone.
  auto terminalBag = [](std::string& bag, const std::string& gen, const std::string& mod) {
    Put16(bag, static_cast<uint16_t>(gen.size() / 4));
    Put16(bag, static_cast<uint16_t>(mod.size() / 10));
  };
  // Must come before the terminal generators and modulators are added: with 12 generators the last
  // bag says 12, which is where the zeroed record then sits.
  terminalBag(pbag, pgen, pmod);
  terminalBag(ibag, igen, imod);
  pgen.append(4, '\0');
  igen.append(4, '\0');
  pmod.append(10, '\0');
  imod.append(10, '\0');

  // The body already starts with its kind, INFO, so it goes back unchanged.
  std::string infoBody(info->size, '\0');
  if (!ReadAt(font, info->body, info->size, infoBody.data())) return std::nullopt;
  std::string smplList = "sdta", pdtaList = "pdta";
  PutChunk(smplList, "smpl", sampleData);
  // Already copied into smplList; freed so the sample data is not held twice while the rest is
  // built.
  sampleData = std::string();
  PutChunk(pdtaList, "phdr", headers);
  PutChunk(pdtaList, "pbag", pbag);
  PutChunk(pdtaList, "pmod", pmod);
  PutChunk(pdtaList, "pgen", pgen);
  PutChunk(pdtaList, "inst", instHeaders);
  PutChunk(pdtaList, "ibag", ibag);
  PutChunk(pdtaList, "imod", imod);
  PutChunk(pdtaList, "igen", igen);
  PutChunk(pdtaList, "shdr", sampleHeaders);
  std::string body = "sfbk";
  PutChunk(body, "LIST", infoBody);
  PutChunk(body, "LIST", smplList);
  smplList = std::string();
  PutChunk(body, "LIST", pdtaList);
  std::string out;
  PutChunk(out, "RIFF", body);
  return out;
}

}  // namespace gd
