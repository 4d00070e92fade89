#pragma once
// The ride-on toy and the swing each hold one minion, inactive until they
// let it go. Letting it go wakes it facing `face` (+1 right, -1 left) as a
// fighter that counts for no room, then the caller launches it.
class Character;

void Start_released_minion(Character& minion, int face);
