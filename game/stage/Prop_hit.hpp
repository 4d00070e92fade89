#pragma once
// The hit reaction that the fixed props share: the model shakes (a running
// shake is finished first, so hits in a row never drift it) and the hit
// effect shows on it.
class Character;

void Shake_prop_model(Character& prop);
