#pragma once
// An animation state machine as its file describes it (docs/animation-format.md): parameters
// with their kinds and initial values, and layers of states chosen by conditions. Shared,
// never changed after loading; each Animator keeps its own parameter values and progress.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/SpriteSource.h"

namespace eng {

class Log;
class Resources;

enum class ParamKind { Float, Int, Bool };

struct AnimParam {
  std::string name;
  ParamKind kind = ParamKind::Float;
  double value = 0;  // ints and booleans (0 or 1) are exact in a double
};

struct AnimCondition {
  enum class Op { Eq, Ne, Lt, Le, Gt, Ge };
  int param = 0;  // index into the machine's parameters
  Op op = Op::Eq;
  double value = 0;
  bool boolean = false;  // compared as true/false rather than as numbers

  bool holds(double paramValue) const;
};

struct AnimState {
  std::string name;
  std::vector<AnimCondition> when;  // all must hold; none: always
  std::vector<std::string> frames;
  float fps = 12;                   // frames per second of game time; 0 or less holds the first
  bool loop = true;
  bool hideAtEnd = false;
  std::string onEnd;                // operation called at the end of each playthrough

  // Length of one playthrough in seconds; 0 when it never moves on.
  double duration() const { return fps > 0 && !frames.empty() ? frames.size() / static_cast<double>(fps) : 0; }
};

struct AnimLayer {
  std::vector<AnimState> states;
};

class AnimationMachine {
 public:
  std::string name;
  float pixelsPerUnit = 8;
  Vec2 pivot{0.5f, 0.5f};
  int layer = 0;
  // Declared parameters first, in file order, then those only conditions name (initially 0).
  std::vector<AnimParam> params;
  std::vector<AnimLayer> layers;
  bool standIn = false;

  int findParam(std::string_view paramName) const;

  // Reads a machine from the text of its file; null with a reason when it is damaged.
  static std::shared_ptr<const AnimationMachine> parse(std::string name, std::string_view text, std::string* error);
  // What shows for a machine that could not be loaded: the missing picture.
  static std::shared_ptr<const AnimationMachine> standInFor(std::string name);
  // The machine of a resource name: from its ".anim.json" file, or the stand-in after one log
  // line naming it.
  static std::shared_ptr<const AnimationMachine> load(const Resources& resources, Log& log, const std::string& name);
};

}  // namespace eng
