#pragma once
// The tween manager lives with the animation phase that runs it.
#include "engine/anim/tweens.hpp"
