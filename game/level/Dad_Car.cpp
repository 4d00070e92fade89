/*
 * Passes key moments of the car's animation on to the player object, the fight session and the
 * main menu, and quietly drops a call whose receiver does not exist, so one component serves both
 * scenes.
 */
#include "game/level/Dad_Car.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"
#include "game/level/Game_Data.hpp"
#include "game/player/player_control.hpp"
#include "game/ui/Menu_Panel.hpp"

ENG_REGISTER_COMPONENT(Dad_Car);
ENG_METHOD(Dad_Car, Show_Player);
ENG_METHOD(Dad_Car, Complite_anim);
ENG_METHOD(Dad_Car, Complite_State_anim);

void Dad_Car::Show_Player() {
  Game_Data* g = Game_Data::Instance.get();
  if (g && g->Player) g->Player->game_object().set_active(true);
}

void Dad_Car::Complite_anim() {
  if (auto* g = Game_Data::Instance.get()) g->Complite_Start_anim();
}

void Dad_Car::Complite_State_anim() {
  if (auto* m = Menu_Panel::Instance.get()) m->anim_compite = true;
}
