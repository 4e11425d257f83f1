#pragma once
// Advances every shown Animator once per frame by the frame's game time, in the order they
// were shown (or woke), but those that sleep: an animator whose states can show nothing new
// until a parameter is written (see Animator::still) is left out until then. Keeps each machine loaded once per engine (a missing or damaged file is
// reported once, with one log line naming it).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationMachine.h"
#include "engine/core/System.h"

namespace eng {

class Animator;
class Engine;

class AnimationSystem : public System {
 public:
  explicit AnimationSystem(Engine& engine) : engine_(engine) {}
  ~AnimationSystem() override;
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  std::shared_ptr<const AnimationMachine> machine(const std::string& name);
  void animate(float dt) override;
  size_t animatorCount() const { return count_; }

 private:
  friend class Animator;
  void add(Animator& a);
  void remove(Animator& a);
  void sleep(Animator& a);
  void wake(Animator& a);

  Engine& engine_;
  std::map<std::string, std::shared_ptr<const AnimationMachine>, std::less<>> machines_;
  std::vector<Animator*> animators_;  // null where one left, until the next frame closes the gap
  size_t count_ = 0;  // shown animators, asleep or not
};

}  // namespace eng
