/*
 * Keeps a list of the awake animators and advances them each frame. Each one stores its slot in
 * that list, so leaving or falling asleep just nulls the slot, which is safe in the middle of a
 * pass; animate closes the gaps afterwards.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

namespace eng {

AnimationSystem::~AnimationSystem() {
  for (Animator* a : animators_)
    if (a) a->system_ = nullptr;
}

std::shared_ptr<const AnimationMachine> AnimationSystem::machine(const std::string& name) {
  if (auto it = machines_.find(name); it != machines_.end()) return it->second;
  auto m = AnimationMachine::load(engine_.resources(), engine_.log(), name);
  machines_.emplace(name, m);
  return m;
}

void AnimationSystem::add(Animator& a) {
  if (a.system_) return;
  a.system_ = this;
  a.asleep_ = false;
  a.slot_ = animators_.size();
  animators_.push_back(&a);
  ++count_;
}

void AnimationSystem::remove(Animator& a) {
  if (a.system_ != this) return;
  // A sleeping animator's slot_ is stale and may by now belong to another, so it must not be
  // cleared.
  if (!a.asleep_) animators_[a.slot_] = nullptr;
  a.system_ = nullptr;
  a.asleep_ = false;
  --count_;
}

void AnimationSystem::sleep(Animator& a) {
  if (a.system_ != this || a.asleep_) return;
  animators_[a.slot_] = nullptr;
  a.asleep_ = true;
}

void AnimationSystem::wake(Animator& a) {
  if (a.system_ != this || !a.asleep_) return;
  a.asleep_ = false;
  a.slot_ = animators_.size();
  animators_.push_back(&a);
}

void AnimationSystem::animate(float dt) {
  // Those shown during this pass (by an end operation) begin with the next frame.
  const size_t n = animators_.size();
  // Indexed rather than iterated, since advance can append and reallocate the vector.
  for (size_t i = 0; i < n; ++i)
    if (Animator* a = animators_[i]) a->advance(dt);
  size_t kept = 0;
  for (Animator* a : animators_)
    if (a) {
      a->slot_ = kept;
      animators_[kept++] = a;
    }
  animators_.resize(kept);
}

}  // namespace eng
