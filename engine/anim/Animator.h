#pragma once
// Plays an animation state machine on its object: a scene author sets `machine` to the
// machine's resource name; components read and write its parameters by name:
//   auto& anim = tank.add<eng::Animator>("PlayerTank");
//   anim.setFloat("input_x", 1);  anim.getBool("hit");
// Parameters are there as soon as the component exists, with the file's initial values,
// before the object's first frame. A machine named anew later is loaded at the next frame
// (or drawing, or showing), keeping the values written. An integer read as a float (and back) converts; a float
// read as an integer rounds to the nearest, halfway to even; booleans read as 1 and 0, and
// numbers as true when not 0. Writing an unknown parameter adds it; reading one gives 0.
//
// Each frame, after the components' per-frame calls and routines, every layer takes the first
// state whose conditions hold and advances it by the frame's game time (nothing moves while
// the time scale is 0). The end of a playthrough (each one of a looping state) calls the
// state's onEnd operation once: a message without argument to the object's components.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationMachine.h"
#include "engine/core/Component.h"
#include "engine/render/SpriteSource.h"

namespace eng {

class AnimationSystem;

class Animator : public Behaviour<Animator>, public SpriteSource {
 public:
  std::string machine;      // resource name of the machine (file name without .anim.json)
  std::optional<int> layer; // drawing order instead of the machine's

  Animator() = default;
  explicit Animator(std::string machineName) : machine(std::move(machineName)) {}
  // A copy has the same machine and parameter values; it plays from the start.
  Animator(const Animator& other);
  Animator& operator=(const Animator&) = delete;
  ~Animator() override;

  void setFloat(std::string_view name, float value) { set(name, ParamKind::Float, value); }
  void setInt(std::string_view name, int value) { set(name, ParamKind::Int, value); }
  void setBool(std::string_view name, bool value) { set(name, ParamKind::Bool, value ? 1 : 0); }
  float getFloat(std::string_view name) const { return static_cast<float>(get(name)); }
  // Counts the writes that changed a parameter (and loads of the machine): what reads one every
  // step can skip the reading while this stands still.
  uint64_t paramWrites() const { return paramWrites_; }
  int getInt(std::string_view name) const;
  bool getBool(std::string_view name) const { return get(name) != 0; }
  bool hasParameter(std::string_view name) const;

  // The state a layer shows now; empty when no state holds.
  std::string_view stateName(size_t layerIndex = 0) const;

  void onEnable() override;
  void onDisable() override;
  void collectSprites(std::vector<SpriteDraw>& out) const override;
  void dump(nlohmann::json& out) const override;

  // One frame of game time; called by the animation system.
  void advance(float dt);
  // Whether what it shows can change only once a parameter is written: every layer's state
  // is chosen and holds one picture for good (one frame, or no frame rate, or a playthrough
  // that is over) with no end operation still to come.
  bool still() const;

 private:
  friend class AnimationSystem;
  struct Run {
    int state = -1;      // -1: none holds
    double time = 0;     // since the state was entered
    long playthroughs = 0;  // ended so far
    bool chosen = false;
  };

  void set(std::string_view name, ParamKind kind, double value);
  double get(std::string_view name) const;
  int findParam(std::string_view name) const;
  void ensureLoaded() const;
  int choose(const AnimLayer& l) const;
  void chooseIfNew() const;

  // Loaded on first need, so that parameters answer before the first frame.
  mutable std::shared_ptr<const AnimationMachine> machine_;
  mutable std::string loadedName_;
  mutable std::vector<AnimParam> params_;  // the machine's first, in its order, then added ones
  mutable std::vector<Run> runs_;          // one per layer
  mutable bool paramsMoved_ = true;        // a parameter was written since the states were chosen
  mutable uint64_t paramWrites_ = 0;
  // A parameter was written, or the machine changed: the states may change.
  void stir() const;

  AnimationSystem* system_ = nullptr;
  size_t slot_ = 0;
  bool asleep_ = false;  // left out of the system's frames until stirred
};

}  // namespace eng
