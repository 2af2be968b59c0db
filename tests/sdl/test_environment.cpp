// The real backend's tests run without a screen or a sound card, and with a settings folder
// of their own, never the player's; a variable set from outside stays as it is.
#include <cstdlib>

namespace {

const bool kEnvironmentSet = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("XDG_CONFIG_HOME", GD_SDL_TEST_CONFIG, 0);
  return true;
}();

}  // namespace
