#include "engine/audio/mixer_library.hpp"

namespace eng {

const MixerLibrary* mixer_library(std::string* error) {
  static CompanionLibrary library({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so",
                                   "libSDL2_mixer-2.0.0.dylib", "SDL2_mixer.dll"},
                                  {ENG_MIXER_FUNCTIONS(ENG_COMPANION_NAME)});
  return companion_table<MixerLibrary>(library, error, [](MixerLibrary& t, void* const* found) {
#if defined(ENG_LINKED_COMPANIONS)
    ENG_MIXER_FUNCTIONS(ENG_COMPANION_LINKED)
#else
    ENG_MIXER_FUNCTIONS(ENG_COMPANION_FROM_LIBRARY)
#endif
  });
}

}  // namespace eng
