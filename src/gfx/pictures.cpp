/*
 * Fills game.pictures by matching each slot's name against the embedded assets and decoding the
 * match.
 */
#include "gfx/pictures.h"

#include <cstring>

#include "gfx/embedded_assets.h"

namespace gd {

std::optional<std::string> LoadPictures(Game& game) {
  struct Slot {
    const char* name;
    Surface* surface;
    int w, h;
  };
  Pictures& p = game.pictures;
  const Slot slots[] = {{"chr", &p.ImgChr, 384, 140},     {"back", &p.ImgBack, 960, 64},
                        {"title", &p.ImgTitle, 480, 384}, {"ending", &p.ImgEnding, 480, 384},
                        {"final", &p.ImgFinal, 480, 384}, {"castle", &p.ImgCastle, 240, 384}};
  for (const Slot& slot : slots) {
    std::optional<Surface> decoded;
    for (const EmbeddedAsset& asset : EmbeddedAssets())
      if (std::strcmp(asset.name, slot.name) == 0)
        decoded = game.platform.DecodePng({asset.bytes, asset.size});
    // A name without an asset ends here too. The size must match exactly, as drawing code reads
    // fixed sheet coordinates. On failure the slots before this one have already been filled.
    if (!decoded || decoded->w != slot.w || decoded->h != slot.h)
      return std::string("The built-in picture ") + slot.name + ".png could not be decoded.";
    *slot.surface = std::move(*decoded);
  }
  return std::nullopt;
}

}  // namespace gd
