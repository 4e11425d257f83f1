// Engine core costs: messages, template copies, frames.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace {

template <int N>
struct Part : eng::Behaviour<Part<N>> {
  int hits = 0;
  float speed = 0.1f;
  eng::ObjectRef target;
  static void declareMessages(eng::Messages<Part>& m) { m.on("SetLives", &Part::SetLives); }
  void SetLives(int v) { hits += v; }
  void update() override { ++hits; }
};

void addFive(eng::Object& o) {
  o.add<Part<1>>();
  o.add<Part<2>>();
  o.add<Part<3>>();
  o.add<Part<4>>();
  o.add<Part<5>>();
}

void BM_MessageToFiveComponents(benchmark::State& state) {
  eng::Engine engine(eng::Services::forTests());
  auto& o = engine.create("Tank");
  addFive(o);
  for (auto _ : state) o.send("SetLives", 1);
  benchmark::DoNotOptimize(o.get<Part<1>>()->hits);
}
BENCHMARK(BM_MessageToFiveComponents);

void BM_CopyTemplateWithFiveComponents(benchmark::State& state) {
  eng::Engine engine(eng::Services::forTests());
  auto& holder = engine.create("Templates");
  holder.setActive(false);
  auto& tmpl = engine.create("EasyTank", &holder);
  addFive(tmpl);
  auto& folder = engine.create("Enemies");
  int made = 0;
  for (auto _ : state) {
    eng::Object& copy = engine.instantiate(tmpl, {0, 12, 0}, 0, &folder);
    benchmark::DoNotOptimize(&copy);
    if (++made == 1000) {  // keep the scene small: clear the copies outside the timing
      state.PauseTiming();
      engine.frame(0);
      for (auto* c : std::vector<eng::Object*>(folder.children())) engine.remove(*c);
      engine.frame(0);
      made = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_CopyTemplateWithFiveComponents);

void BM_FrameOfThousandObjects(benchmark::State& state) {
  eng::Engine engine(eng::Services::forTests());
  auto& folder = engine.create("Folder");
  for (int i = 0; i < 1000; ++i) engine.create("Cell", &folder).add<Part<1>>();
  engine.frame(1.0 / 60);
  for (auto _ : state) engine.frame(1.0 / 60);
}
BENCHMARK(BM_FrameOfThousandObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
