#pragma once
// SDL_mixer's functions, from a library opened the first time a sound device
// opens (see engine/core/companion_library.hpp): headless runs never load it.
#include <SDL_mixer.h>

#include <string>

#include "engine/core/companion_library.hpp"

#define ENG_MIXER_FUNCTIONS(X)                                                              \
  X(Mix_Init) X(Mix_Quit) X(Mix_OpenAudio) X(Mix_CloseAudio) X(Mix_AllocateChannels)        \
  X(Mix_LoadWAV_RW) X(Mix_LoadMUS_RW) X(Mix_FreeChunk) X(Mix_FreeMusic) X(Mix_PlayChannel) \
  X(Mix_PlayMusic) X(Mix_HaltChannel) X(Mix_HaltMusic) X(Mix_Playing) X(Mix_Pause)          \
  X(Mix_Resume) X(Mix_PauseMusic) X(Mix_ResumeMusic) X(Mix_Volume) X(Mix_VolumeMusic)       \
  X(Mix_SetMusicPosition)

namespace eng {

struct MixerLibrary {
  ENG_MIXER_FUNCTIONS(ENG_COMPANION_MEMBER)
};

// Null, with the reason in *error, when SDL_mixer cannot be loaded.
const MixerLibrary* mixer_library(std::string* error);

}  // namespace eng
