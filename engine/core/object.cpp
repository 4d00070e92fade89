/*
 * Numbers objects from 1, leaving 0 for Ref::id() without a live target, and cuts their lifelines
 * on destruction.
 */
#include "engine/core/object.hpp"

namespace eng {
namespace {
ObjectId g_next_id = 1;
}

Object::Object() : id_(g_next_id++), lifeline_(std::make_shared<Lifeline>(Lifeline{this})) {}

Object::~Object() { lifeline_->target = nullptr; }

void Object::reset_ids(ObjectId next) { g_next_id = next; }

}  // namespace eng
