#pragma once
// Small components and helpers shared by the engine tests.
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace enginetest {

// Records every engine call it gets, as "name:call".
struct Recorder : eng::Behaviour<Recorder> {
  std::vector<std::string>* calls = nullptr;
  std::string tag;
  void note(const char* what) {
    if (calls) calls->push_back(tag + ":" + what);
  }
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  void fixedUpdate() override { note("step"); }
  void update() override { note("frame"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
};

inline int countOf(const std::vector<std::string>& calls, const std::string& what) {
  int n = 0;
  for (const auto& c : calls)
    if (c == what) ++n;
  return n;
}

}  // namespace enginetest
