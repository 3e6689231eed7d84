// The environment every test binary runs in, set before main: SDL's dummy video and audio
// drivers (no display or sound device is needed) and the generated resources tree of this build.
// Values already in the environment win, so a run can point a test elsewhere.
#include <cstdlib>

namespace {

const bool environmentSet = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("KLONDIKE_RESOURCES", KLONDIKE_RESOURCES_DIR, 0);
    return true;
}();

}  // namespace
