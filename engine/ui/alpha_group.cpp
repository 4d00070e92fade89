/*
 * Registers AlphaGroup as a component and does nothing else.
 */
#include "engine/ui/alpha_group.hpp"

#include "engine/scene/registry.hpp"

namespace eng {
ENG_REGISTER_COMPONENT(AlphaGroup);
}
