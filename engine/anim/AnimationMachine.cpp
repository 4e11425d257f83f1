#include "engine/anim/AnimationMachine.h"

#include <cfloat>
#include <climits>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"

namespace eng {

// The narrowing matters for equality: a parameter written as 0.1f is held as 0.10000000149...,
// which differs from the double 0.1 read from a file until both are floats. It also means that
// integers beyond 2^24 can compare equal, as 16777216 and 16777217 do.
bool AnimCondition::holds(double paramValue) const {
  double a = paramValue, b = value;
  if (boolean) {
    a = paramValue != 0 ? 1 : 0;
  } else {
    // Numbers compare as floats, as the game writes them.
    a = static_cast<float>(a);
    b = static_cast<float>(b);
  }
  switch (op) {
    case Op::Eq: return a == b;
    case Op::Ne: return a != b;
    case Op::Lt: return a < b;
    case Op::Le: return a <= b;
    case Op::Gt: return a > b;
    case Op::Ge: return a >= b;
  }
  return false;
}

// Gives the index of the first match, or -1. An index stays valid because parsing only appends to
// params.
int AnimationMachine::findParam(std::string_view paramName) const {
  for (size_t i = 0; i < params.size(); ++i)
    if (params[i].name == paramName) return static_cast<int>(i);
  return -1;
}

namespace {

using nlohmann::json;

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what); }

ParamKind kindOf(const std::string& s) {
  if (s == "float") return ParamKind::Float;
  if (s == "int") return ParamKind::Int;
  if (s == "bool") return ParamKind::Bool;
  fail("unknown parameter type \"" + s + "\"");
}

// Every number of a machine is kept as a float or an int and compared as a float: one out of
// that range is refused here, since converting it (2e+99 to int) would be undefined.
double numberOf(const json& v, const std::string& where, double lowest = -FLT_MAX, double highest = FLT_MAX) {
  if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
  if (!v.is_number()) fail(where + ": not a number or boolean");
  const double d = v.get<double>();
  // The test is negated so that a NaN, for which both comparisons are false, is refused as well.
  if (!(d >= lowest && d <= highest)) fail(where + ": a number out of range");
  return d;
}

float floatOf(const json& j, const char* key, float fallback) {
  return j.contains(key) ? static_cast<float>(numberOf(j.at(key), key)) : fallback;
}

// A fraction is cut off toward zero, so 2.7 gives 2.
int intOf(const json& j, const char* key, int fallback) {
  return j.contains(key) ? static_cast<int>(numberOf(j.at(key), key, INT_MIN, INT_MAX)) : fallback;
}

AnimCondition::Op opOf(const std::string& s) {
  using Op = AnimCondition::Op;
  if (s == "==") return Op::Eq;
  if (s == "!=") return Op::Ne;
  if (s == "<") return Op::Lt;
  if (s == "<=") return Op::Le;
  if (s == ">") return Op::Gt;
  if (s == ">=") return Op::Ge;
  fail("unknown comparison \"" + s + "\"");
}

// Fills a state that already holds its defaults, so an absent key keeps them. It may append to the
// machine's parameters but leaves its layers alone, so the caller's reference to the state stays
// good.
void readState(AnimationMachine& m, AnimState& st, const json& j) {
  if (!j.is_object()) fail("a state is not an object");
  st.name = j.value("name", std::string());
  st.fps = floatOf(j, "fps", st.fps);
  st.loop = j.value("loop", st.loop);
  st.hideAtEnd = j.value("hideAtEnd", st.hideAtEnd);
  st.onEnd = j.value("onEnd", std::string());
  if (j.contains("frames")) st.frames = j.at("frames").get<std::vector<std::string>>();
  if (!j.contains("when")) return;
  for (const json& c : j.at("when")) {
    const std::string where = "state \"" + st.name + "\"";
    if (!c.is_array() || c.size() != 3) fail(where + ": a condition is not [parameter, op, value]");
    AnimCondition cond;
    const std::string param = c[0].get<std::string>();
    cond.op = opOf(c[1].get<std::string>());
    cond.boolean = c[2].is_boolean();
    cond.value = numberOf(c[2], where);
    // Bound to an index once, here. An Animator copies params in the same order and puts its own
    // additions behind them, so the index fits its values too.
    cond.param = m.findParam(param);
    if (cond.param < 0) {
      // Named only here: it reads its initial 0 until a component writes it.
      m.params.push_back(AnimParam{param, cond.boolean ? ParamKind::Bool : ParamKind::Float, 0});
      // A later condition naming the same parameter finds this entry, so its kind comes from the
      // first condition that mentions it.
      cond.param = static_cast<int>(m.params.size()) - 1;
    }
    st.when.push_back(cond);
  }
}

}  // namespace

std::shared_ptr<const AnimationMachine> AnimationMachine::parse(std::string name, std::string_view text, std::string* error) {
  auto m = std::make_shared<AnimationMachine>();
  m->name = std::move(name);
  // Wrong types and missing keys make the JSON library throw, and fail() throws too; both end in
  // the one handler below, and the half-built machine is dropped.
  try {
    const json j = json::parse(text);
    if (!j.is_object()) fail("not an object");
    m->pixelsPerUnit = floatOf(j, "pixelsPerUnit", m->pixelsPerUnit);
    if (j.contains("pivot")) {
      const json& p = j.at("pivot");
      if (!p.is_array() || p.size() != 2) fail("pivot is not [x, y]");
      m->pivot = {static_cast<float>(numberOf(p[0], "pivot")), static_cast<float>(numberOf(p[1], "pivot"))};
    }
    m->layer = intOf(j, "layer", m->layer);
    if (j.contains("parameters"))
      for (const json& p : j.at("parameters")) {
        AnimParam ap;
        ap.name = p.at("name").get<std::string>();
        ap.kind = kindOf(p.value("type", std::string("float")));
        if (p.contains("default")) {
          const bool whole = ap.kind == ParamKind::Int;
          ap.value = numberOf(p.at("default"), "parameter \"" + ap.name + "\"", whole ? INT_MIN : -FLT_MAX,
                              whole ? INT_MAX : FLT_MAX);
        }
        // Booleans are kept as exactly 0 or 1, so a default of 5 becomes 1; Animator::set relies
        // on this when it compares a converted value with the stored one.
        if (ap.kind == ParamKind::Bool) ap.value = ap.value != 0 ? 1 : 0;
        if (m->findParam(ap.name) >= 0) fail("parameter \"" + ap.name + "\" declared twice");
        m->params.push_back(ap);
      }
    // Must follow the parameters: a condition read earlier would add its parameter itself, and the
    // declaration would then fail as a duplicate.
    if (j.contains("layers"))
      for (const json& l : j.at("layers")) {
        AnimLayer& layer = m->layers.emplace_back();
        for (const json& s : l.at("states")) readState(*m, layer.states.emplace_back(), s);
      }
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return nullptr;
  }
  return m;
}

// The single state has no conditions, so it is chosen whatever the parameters are, and its one
// looping frame lets an Animator go to sleep.
std::shared_ptr<const AnimationMachine> AnimationMachine::standInFor(std::string name) {
  auto m = std::make_shared<AnimationMachine>();
  m->name = std::move(name);
  m->standIn = true;
  AnimState st;
  st.name = "missing";
  st.frames = {kMissingPicture};
  m->layers.push_back(AnimLayer{{st}});
  return m;
}

std::shared_ptr<const AnimationMachine> AnimationMachine::load(const Resources& resources, Log& log, const std::string& name) {
  const auto file = resources.find(name, {".anim.json"});
  if (!file) {
    log.warning("animation not found: " + name);
    return standInFor(name);
  }
  std::ifstream in(*file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  // The stream tests false when the file could not be opened. An empty file does reach parse,
  // which rejects it as invalid JSON.
  auto m = in ? parse(name, text.str(), &error) : nullptr;
  if (!m) {
    log.warning("animation damaged: " + name + " (" + (in ? error : std::string("cannot be read")) + ")");
    return standInFor(name);
  }
  return m;
}

}  // namespace eng
