#include "engine/anim/Animator.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/platform/NumberText.h"

namespace eng {

namespace {
// Values are brought to their parameter's kind when written, so conditions see the converted
// number: 2.5 written to an Int is stored as 2, 3.5 as 4, and 0.5 written to a Bool as 1.
double convert(ParamKind kind, double v) {
  switch (kind) {
    case ParamKind::Float: return static_cast<float>(v);
    case ParamKind::Int: return std::nearbyint(v);
    case ParamKind::Bool: return v != 0 ? 1 : 0;
  }
  return v;
}
}  // namespace

// The runs get the right count but start unchosen, so the copy picks its states itself. system_
// and slot_ are left at their defaults: the copy is not in the system's list until its own
// onEnable.
Animator::Animator(const Animator& other)
    : Behaviour<Animator>(other),
      SpriteSource(other),
      machine(other.machine),
      layer(other.layer),
      machine_(other.machine_),
      loadedName_(other.loadedName_),
      params_(other.params_),
      runs_(other.runs_.size()) {}

Animator::~Animator() {
  if (system_) system_->remove(*this);
}

// ---- loading -----------------------------------------------------------------------------

void Animator::ensureLoaded() const {
  if (machine_ && loadedName_ == machine) return;
  if (!machine_ && machine.empty()) return;
  Engine* engine = awoken() ? &this->engine() : Engine::currentOrNull();
  if (!engine) return;
  loadedName_ = machine;
  if (machine.empty()) {
    machine_.reset();
  } else if (auto* sys = engine->system<AnimationSystem>()) {
    machine_ = sys->machine(machine);
  } else {
    machine_ = AnimationMachine::load(engine->resources(), engine->log(), machine);
  }
  // The machine's parameters with their initial values; what was written before stays.
  std::vector<AnimParam> before;
  before.swap(params_);
  if (machine_) params_ = machine_->params;
  for (const AnimParam& p : before) {
    const int i = findParam(p.name);
    if (i < 0) params_.push_back(p);
    else params_[i].value = convert(params_[i].kind, p.value);
  }
  runs_.assign(machine_ ? machine_->layers.size() : 0, Run{});
  stir();
}

void Animator::stir() const {
  paramsMoved_ = true;
  ++paramWrites_;
  if (asleep_ && system_) system_->wake(*const_cast<Animator*>(this));
}

// ---- parameters --------------------------------------------------------------------------

int Animator::findParam(std::string_view name) const {
  // Names of one machine mostly differ in their length or at an end ("input_x", "input_y"):
  // those are looked at before the whole name.
  const size_t n = name.size();
  for (size_t i = 0; i < params_.size(); ++i) {
    const std::string& p = params_[i].name;
    if (p.size() != n) continue;
    if (n > 0 && (p[0] != name[0] || p[n - 1] != name[n - 1])) continue;
    if (std::char_traits<char>::compare(p.data(), name.data(), n) == 0) return static_cast<int>(i);
  }
  return -1;
}

void Animator::set(std::string_view name, ParamKind kind, double value) {
  // The parameters' reads and writes, many a frame, look for a machine only while there is
  // none; a new name in `machine` is taken at the next frame's advance (or drawing, showing).
  if (!machine_) ensureLoaded();
  const int i = findParam(name);
  if (i < 0) {
    params_.push_back(AnimParam{std::string(name), kind, convert(kind, value)});
  } else {
    const double v = convert(params_[i].kind, value);
    // The same value again changes nothing: the states stay chosen (tanks write their
    // steering every step).
    if (v == params_[i].value) return;
    params_[i].value = v;
  }
  stir();
}

double Animator::get(std::string_view name) const {
  if (!machine_) ensureLoaded();
  const int i = findParam(name);
  return i < 0 ? 0 : params_[i].value;
}

int Animator::getInt(std::string_view name) const { return static_cast<int>(std::nearbyint(get(name))); }

bool Animator::hasParameter(std::string_view name) const {
  ensureLoaded();
  return findParam(name) >= 0;
}

// ---- states ------------------------------------------------------------------------------

int Animator::choose(const AnimLayer& l) const {
  // File order is priority: a state without conditions holds at once, so those listed after it are
  // not reached.
  for (size_t s = 0; s < l.states.size(); ++s) {
    bool holds = true;
    for (const AnimCondition& c : l.states[s].when)
      if (!c.holds(params_[c.param].value)) {
        holds = false;
        break;
      }
    if (holds) return static_cast<int>(s);
  }
  return -1;
}

void Animator::chooseIfNew() const {
  ensureLoaded();
  if (!machine_) return;
  // Lets stateName and collectSprites answer before the first advance. Marking the run as chosen
  // means that advance continues it rather than restarting it, unless another state holds by then.
  for (size_t i = 0; i < runs_.size(); ++i)
    if (!runs_[i].chosen) runs_[i] = Run{choose(machine_->layers[i]), 0, 0, true};
}

void Animator::advance(float dt) {
  ensureLoaded();
  if (!machine_ || object().removing()) return;
  std::vector<std::string> ends;  // copies: an operation may change the machine
  // The states are chosen again only after a parameter was written: most objects (the cells)
  // keep theirs for the whole battle.
  const bool rechoose = paramsMoved_;
  paramsMoved_ = false;
  for (size_t i = 0; i < runs_.size(); ++i) {
    Run& r = runs_[i];
    const int s = rechoose || !r.chosen ? choose(machine_->layers[i]) : r.state;
    if (!r.chosen || s != r.state) {
      r = Run{s, 0, 0, true};  // a new state plays from its first frame
      continue;
    }
    if (s < 0 || dt <= 0) continue;
    const AnimState& st = machine_->layers[i].states[s];
    r.time += dt;
    const double length = st.duration();
    if (st.fps <= 0) continue;
    if (!st.loop) {
      if (r.playthroughs == 0 && r.time >= length) {
        r.playthroughs = 1;
        if (!st.onEnd.empty()) ends.push_back(st.onEnd);
      }
    } else if (length > 0) {
      const long done = static_cast<long>(r.time / length);
      if (done > r.playthroughs) {
        r.playthroughs = done;
        if (!st.onEnd.empty()) ends.push_back(st.onEnd);
      }
    }
  }
  // After every layer has moved on; each operation may hide or remove the object.
  for (const std::string& op : ends) {
    Object& o = object();
    if (o.removing() || !o.activeInHierarchy()) break;
    o.send(op);
  }
  // An end operation often changes the parameters (a spawner's "spawn" goes off): the
  // machine follows at once, so that the next change back plays the state afresh.
  if (!ends.empty() && machine_ && !object().removing()) {
    for (size_t i = 0; i < runs_.size(); ++i) {
      const int s = choose(machine_->layers[i]);
      if (s != runs_[i].state) runs_[i] = Run{s, 0, 0, true};
    }
    paramsMoved_ = false;
  }
  if (system_ && still()) system_->sleep(*this);
}

bool Animator::still() const {
  if (paramsMoved_ || !machine_ || machine != loadedName_) return false;
  for (size_t i = 0; i < runs_.size(); ++i) {
    const Run& r = runs_[i];
    if (!r.chosen) return false;
    if (r.state < 0) continue;
    const AnimState& st = machine_->layers[i].states[r.state];
    if (st.fps <= 0 || st.frames.empty()) continue;
    const bool over = !st.loop && r.playthroughs > 0;
    if (over) continue;
    if (st.frames.size() == 1 && st.onEnd.empty() && (st.loop || !st.hideAtEnd)) continue;
    return false;
  }
  return true;
}

std::string_view Animator::stateName(size_t layerIndex) const {
  chooseIfNew();
  if (layerIndex >= runs_.size() || runs_[layerIndex].state < 0) return {};
  return machine_->layers[layerIndex].states[runs_[layerIndex].state].name;
}

void Animator::collectSprites(std::vector<SpriteDraw>& out) const {
  chooseIfNew();
  if (!machine_) return;
  for (size_t i = 0; i < runs_.size(); ++i) {
    const Run& r = runs_[i];
    if (r.state < 0) continue;
    const AnimState& st = machine_->layers[i].states[r.state];
    if (st.frames.empty()) continue;
    const long n = static_cast<long>(st.frames.size());
    // At 12 fps a time of 0.3 gives 3.6, so frame 3. With three frames a looping state wraps to 0,
    // while one that does not loop stays on 2 or, with hideAtEnd, draws nothing.
    long f = st.fps > 0 ? static_cast<long>(std::floor(r.time * st.fps)) : 0;
    if (st.loop) {
      f %= n;
    } else if (f >= n) {
      if (st.hideAtEnd) continue;
      f = n - 1;
    }
    out.push_back(SpriteDraw{st.frames[f], machine_->pivot, machine_->pixelsPerUnit, layer.value_or(machine_->layer)});
  }
}

// ---- life --------------------------------------------------------------------------------

void Animator::onEnable() {
  ensureLoaded();
  for (Run& r : runs_) r = Run{};  // shown again, it starts afresh
  if (auto* sys = engine().system<AnimationSystem>()) sys->add(*this);
}

void Animator::onDisable() {
  if (system_) system_->remove(*this);
}

void Animator::dump(nlohmann::json& out) const {
  ensureLoaded();
  nlohmann::json params = nlohmann::json::object();
  for (const AnimParam& p : params_) {
    switch (p.kind) {
      case ParamKind::Bool: params[p.name] = p.value != 0; break;
      case ParamKind::Int: params[p.name] = static_cast<int64_t>(p.value); break;
      case ParamKind::Float: {
        // The float's shortest spelling: 0.1 rather than 0.10000000149011612.
        params[p.name] = std::strtod(shortestText(static_cast<float>(p.value)).c_str(), nullptr);
        break;
      }
    }
  }
  out["params"] = std::move(params);
}

}  // namespace eng
