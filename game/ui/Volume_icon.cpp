/*
 * Swaps an icon's sprite when the value reaches or leaves 0, updating shows_on even when there is
 * no icon to change.
 */
#include "game/ui/Volume_icon.hpp"

#include "engine/ui/image.hpp"

namespace Volume_icon {

void update(float value, bool& shows_on, const eng::Ref<eng::Image>& icon,
            const std::string& on_sprite, const std::string& off_sprite) {
  if (value == 0 && shows_on) {
    shows_on = false;
    if (icon) icon->sprite = off_sprite;
  } else if (value > 0 && !shows_on) {
    shows_on = true;
    if (icon) icon->sprite = on_sprite;
  }
}

}  // namespace Volume_icon
