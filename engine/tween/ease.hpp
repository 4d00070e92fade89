#pragma once
// The easing curves live with the tween manager.
#include "engine/anim/ease.hpp"
