#pragma once
// A score pop-up where a tank was destroyed or a power-up taken: it goes after a second.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class DestroyScore : public eng::Behaviour<DestroyScore> {
 public:
  static constexpr float kLifetime = 1;

  static void declareMessages(eng::Messages<DestroyScore>& /*m*/) {}
  void start() override;

 private:
  eng::Routine removeLater();
};
