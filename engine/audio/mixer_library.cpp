/*
 * Defines the getter for SDL_mixer's function table, trying the library file names in order.
 */
#include "engine/audio/mixer_library.hpp"

namespace eng {

ENG_COMPANION_GETTER(MixerLibrary, mixer_library, ENG_MIXER_FUNCTIONS, "libSDL2_mixer-2.0.so.0",
                     "libSDL2_mixer.so", "libSDL2_mixer-2.0.0.dylib", "SDL2_mixer.dll")

}  // namespace eng
