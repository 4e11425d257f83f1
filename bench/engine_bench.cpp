// Engine core costs: messages, template copies, frames, removals and world placement at
// growing sizes (each should grow linearly with the number of objects or the depth).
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

// Waits for ever: an object holding a routine.
struct Holder : eng::Behaviour<Holder> {
  eng::Routine wait() { co_await eng::seconds(1e6f); }
  void start() override { startRoutine(wait()); }
};

// A folder of n children, each with a Holder when asked, all started.
eng::Object& folderOf(eng::Engine& engine, int64_t n, bool routines) {
  auto& folder = engine.create("Folder");
  for (int64_t i = 0; i < n; ++i) {
    auto& o = engine.create("Cell", &folder);
    if (routines) o.add<Holder>();
  }
  engine.frame(0);
  return folder;
}

// Removing every child of a folder one by one, first to last, and the frame that frees them.
void removeOneByOne(benchmark::State& state, bool routines) {
  eng::Engine engine(eng::Services::forTests());
  for (auto _ : state) {
    state.PauseTiming();
    auto& folder = folderOf(engine, state.range(0), routines);
    const std::vector<eng::Object*> cells = folder.children();
    state.ResumeTiming();
    for (eng::Object* c : cells) engine.remove(*c);
    engine.frame(0);
    state.PauseTiming();
    engine.remove(folder);
    engine.frame(0);
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

void BM_RemoveSiblingsOneByOne(benchmark::State& state) { removeOneByOne(state, false); }
BENCHMARK(BM_RemoveSiblingsOneByOne)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_RemoveObjectsHoldingRoutinesOneByOne(benchmark::State& state) { removeOneByOne(state, true); }
BENCHMARK(BM_RemoveObjectsHoldingRoutinesOneByOne)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The same objects with their routines, removed with their folder in one call.
void BM_RemoveFolderHoldingRoutines(benchmark::State& state) {
  eng::Engine engine(eng::Services::forTests());
  for (auto _ : state) {
    state.PauseTiming();
    auto& folder = folderOf(engine, state.range(0), true);
    state.ResumeTiming();
    engine.remove(folder);
    engine.frame(0);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RemoveFolderHoldingRoutines)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// One read of the world position of an object at the end of a chain of this depth.
void BM_WorldPositionAtDepth(benchmark::State& state) {
  eng::Engine engine(eng::Services::forTests());
  eng::Object* leaf = &engine.create("Root");
  leaf->setRotation(90);
  for (int64_t i = 0; i < state.range(0); ++i) {
    leaf = &engine.create("Link", leaf);
    leaf->setLocalPosition({0.001f, 0, 0});
  }
  for (auto _ : state) benchmark::DoNotOptimize(leaf->position());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WorldPositionAtDepth)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

}  // namespace
