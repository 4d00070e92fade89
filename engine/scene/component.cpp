/*
 * Everything here acts through owner_: a component keeps only its own flags, while its timed
 * routines and delayed calls live in the owner's world and are passed there with the component as
 * key.
 */
#include "engine/scene/component.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"

namespace eng {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }

// Setting the current value again does nothing. Until the owner is constructed only the flag
// changes and the world is not told.
void Component::set_enabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (owner_ && owner_->constructed()) owner_->world().component_enabled_changed(*this);
}

bool Component::is_active_and_enabled() const {
  return enabled_ && owner_ && owner_->active_in_hierarchy();
}

void Component::start_coroutine(Routine routine) {
  owner_->world().start_routine(*this, std::move(routine));
}

void Component::stop_all_coroutines() { owner_->world().stop_routines(*this); }

void Component::invoke(const std::string& name, float delay, std::function<void()> fn) {
  // The world gets an absolute time: a delay of 2 asked for at 10 is passed as 12.
  owner_->world().add_invoke(*this, name, Time::time_d() + delay, std::move(fn));
}

void Component::cancel_invoke(const std::string& name) { owner_->world().cancel_invoke(*this, &name); }
void Component::cancel_invoke() { owner_->world().cancel_invoke(*this, nullptr); }

bool Component::is_invoking(const std::string& name) const {
  return owner_->world().has_invoke(*this, name);
}

}  // namespace eng
