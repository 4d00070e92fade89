#pragma once
// A marker the editor data puts on skeleton objects; it does nothing.
#include "engine/scene/component.hpp"

class spine_skin : public eng::Behaviour {
  ENG_COMPONENT(spine_skin)
};
