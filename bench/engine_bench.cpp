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

// Each of the following is linear in the number of objects: the benchmark runs at 1e3, 1e4
// and 1e5, and its time per object should stay the same.

// Removing the first child until there is none (the list is read after every removal).
void BM_RemoveFirstChildUntilEmpty(benchmark::State& state) {
  eng::Engine engine(eng::Services::forTests());
  for (auto _ : state) {
    state.PauseTiming();
    auto& folder = folderOf(engine, state.range(0), false);
    state.ResumeTiming();
    while (!folder.children().empty()) engine.remove(*folder.children().front());
    engine.frame(0);
    state.PauseTiming();
    engine.remove(folder);
    engine.frame(0);
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RemoveFirstChildUntilEmpty)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Walking the children, removing each and looking an object up by name and by path between.
void BM_RemoveChildThenLookUp(benchmark::State& state) {
  eng::Engine engine(eng::Services::forTests());
  for (auto _ : state) {
    state.PauseTiming();
    auto& folder = folderOf(engine, state.range(0), false);
    auto& hud = engine.create("HUD");
    state.ResumeTiming();
    for (eng::Object* c : folder.children()) {
      engine.remove(*c);
      benchmark::DoNotOptimize(engine.findPath("HUD"));
      benchmark::DoNotOptimize(folder.children().size());
      benchmark::DoNotOptimize(folder.findChild("Cell"));
    }
    engine.frame(0);
    state.PauseTiming();
    engine.remove(folder);
    engine.remove(hud);
    engine.frame(0);
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RemoveChildThenLookUp)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Each one's removal asks for the removal of the next; each holds a routine.
struct Chained : eng::Behaviour<Chained> {
  eng::ObjectRef next;
  eng::Routine wait() { co_await eng::seconds(1e6f); }
  void start() override { startRoutine(wait()); }
  void onDestroy() override {
    if (next) engine().remove(*next);
  }
};

void BM_RemovalCascadeHoldingRoutines(benchmark::State& state) {
  eng::Engine engine(eng::Services::forTests());
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<eng::Object*> chain;
    for (int64_t i = 0; i < state.range(0); ++i) chain.push_back(&engine.create("Link"));
    for (size_t i = 0; i + 1 < chain.size(); ++i) chain[i]->add<Chained>().next = chain[i + 1]->ref();
    chain.back()->add<Chained>();
    engine.frame(0);
    state.ResumeTiming();
    engine.remove(*chain.front());
    engine.frame(0);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RemovalCascadeHoldingRoutines)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// A handle to its own object.
struct SelfHandle : eng::Behaviour<SelfHandle> {
  eng::ObjectRef self;
  void awake() override { self = object().ref(); }
};

// Copying a template whose children each hold a handle to themselves (re-pointed to the copy).
void BM_CopyTemplateWithSelfHandles(benchmark::State& state) {
  eng::Engine engine(eng::Services::forTests());
  auto& tmpl = engine.create("Template");
  tmpl.setActive(false);
  for (int64_t i = 0; i < state.range(0); ++i) engine.create("Part", &tmpl).add<SelfHandle>().self = nullptr;
  for (eng::Object* c : tmpl.children()) c->get<SelfHandle>()->self = c->ref();
  for (auto _ : state) {
    eng::Object& copy = engine.instantiate(tmpl);
    state.PauseTiming();
    engine.remove(copy);
    engine.frame(0);
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CopyTemplateWithSelfHandles)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Moving every child of one folder to another, one by one, and the frame after.
void BM_ReparentSiblingsOneByOne(benchmark::State& state) {
  eng::Engine engine(eng::Services::forTests());
  for (auto _ : state) {
    state.PauseTiming();
    auto& from = folderOf(engine, state.range(0), false);
    auto& to = engine.create("To");
    state.ResumeTiming();
    for (eng::Object* c : from.children()) c->setParent(&to);
    engine.frame(0);
    state.PauseTiming();
    engine.remove(from);
    engine.remove(to);
    engine.frame(0);
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReparentSiblingsOneByOne)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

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
