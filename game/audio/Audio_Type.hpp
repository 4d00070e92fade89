#pragma once
// The category of a list in the audio table. Only BGM and SFX are asked for
// by the game's own calls; the others are reached through a name's prefix.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/fields.hpp"

enum class Audio_Type : int32_t {
  Null = 0,
  BGM = 1,     // music tracks
  SFX = 2,     // sound effects, the "UI_" named ones included
  UI = 3,      // interface sounds
  梗角色 = 4,  // meme-character voices
  Kelvar = 5,  // voice lines of one character
  召唤 = 6,    // summons
};

ENG_ENUM_NAMES(Audio_Type, {"Null", Audio_Type::Null}, {"BGM", Audio_Type::BGM},
               {"SFX", Audio_Type::SFX}, {"UI", Audio_Type::UI}, {"梗角色", Audio_Type::梗角色},
               {"Kelvar", Audio_Type::Kelvar}, {"召唤", Audio_Type::召唤});

// The member of that exact name; empty for an unknown name.
std::optional<Audio_Type> parse_Audio_Type(const std::string& name);
