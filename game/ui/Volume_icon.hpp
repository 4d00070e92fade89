#pragma once
// The speaker icon beside a volume slider (the menu's and the pause panel's):
// it changes only on the edge between 0 and above 0, so dragging within the
// audible range leaves it alone. shows_on is the icon's memory of that edge
// (false at start, so the first audible value switches it to "on").
#include <string>

#include "engine/core/object.hpp"

namespace eng {
class Image;
}

namespace Volume_icon {

void update(float value, bool& shows_on, const eng::Ref<eng::Image>& icon,
            const std::string& on_sprite, const std::string& off_sprite);

}  // namespace Volume_icon
