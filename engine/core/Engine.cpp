#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/ObjectTable.h"

namespace eng {
namespace {
// Every engine alive, in the order they were made: tests and tools make several.
std::vector<Engine*>& liveEngines() {
  static std::vector<Engine*> engines;
  return engines;
}
// The engine whose routine runs now: its waits count by its clock.
Engine* g_resuming = nullptr;

Engine* clockEngine() { return g_resuming ? g_resuming : Engine::currentOrNull(); }

// Runs one step of a routine of engine e.
void resumeOn(Engine& e, Routine::Handle h) {
  Engine* before = g_resuming;
  g_resuming = &e;
  auto& st = h.promise().state;
  st.running = true;
  h.resume();
  st.running = false;
  g_resuming = before;
}
}  // namespace

namespace detail {
double currentGameTime() {
  const Engine* e = clockEngine();
  return e ? e->time().time : 0.0;
}
int64_t nextFrame() {
  const Engine* e = clockEngine();
  if (!e) return 0;
  const Time& t = e->time();
  return t.inFrame ? t.frame + 1 : t.frame;
}
}  // namespace detail

Engine::Engine(Services services) : services_(std::move(services)) {
  if (!services_.log) services_.log = std::make_shared<MemoryLog>();
  if (!services_.random) services_.random = std::make_shared<RandomSource>();
  if (!services_.preferences) services_.preferences = std::make_shared<MemoryPreferences>();
  if (!services_.resources) services_.resources = std::make_shared<Resources>();
  if (!services_.device) services_.device = std::make_shared<Device>();
  liveEngines().push_back(this);
}

Engine::~Engine() {
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  // Every object gets its removal calls, so class-wide references can let go of it. What
  // those calls make is freed without calls of its own: handlers that make an object in each
  // removal call would otherwise keep shutdown going for ever.
  shuttingDown_ = true;
  ++discardNew_;
  for (Object* r : std::vector<Object*>(roots())) remove(*r);
  flushRemovals();
  if (madeAtShutdown_ > 0)
    log().warning(std::to_string(madeAtShutdown_) + " objects made during shutdown were freed without their calls");
  systemsVersion_ = nextSystemsVersion();
  systems_.clear();
  systemsVersion_ = nextSystemsVersion();
  auto& live = liveEngines();
  live.erase(std::find(live.begin(), live.end(), this));
}

uint64_t Engine::nextSystemsVersion() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}

Engine& Engine::current() { return *currentOrNull(); }
Engine* Engine::currentOrNull() { return liveEngines().empty() ? nullptr : liveEngines().back(); }

// ---- objects ---------------------------------------------------------------------------

Object& Engine::create(std::string name, Object* parent) {
  auto* o = new Object(*this, std::move(name));
  o->parent_ = parent;
  o->slot_ = (parent ? parent->children_ : roots_).add(o);
  o->inScene_ = true;
  structureChanged();
  // Made under an object on its way out (in its removal calls, say): it goes with it.
  o->removing_ = parent && parent->removing_;
  o->activeInHierarchy_ = o->activeSelf_ && (!parent || parent->activeInHierarchy_);
  if (shuttingDown_) ++madeAtShutdown_;
  // Made while the old scene is removed (in its removal calls, say): it goes with it, never
  // woken, so it makes nothing further.
  if (discardNew_ > 0 && !o->removing_) remove(*o);
  else if (loadingScene_) queueWake(*o);
  return *o;
}

Object& Engine::instantiate(const Object& original, Object* parent) {
  return instantiate(original, original.position(), original.rotation(), parent);
}

Object& Engine::instantiate(const Object& original, Vec3 position, float rotation, Object* parent) {
  detail::CloneMap map;
  ++building_;
  // The originals first, so that a copy placed inside its own template is not copied again.
  struct Pending { const Object* from; size_t parent; };  // parent: index in todo, or none
  constexpr size_t kNone = static_cast<size_t>(-1);
  std::vector<Pending> todo{{&original, kNone}};
  for (size_t next = 0; next < todo.size(); ++next)
    for (Object* ch : todo[next].from->children_)
      if (!ch->removing_) todo.push_back({ch, next});
  map.reserve(todo.size());
  // Then the objects, so that handles into the copied hierarchy have somewhere to point.
  for (const Pending& p : todo) {
    Object* under = p.parent == kNone ? parent : map.pairs[p.parent].second;
    Object& c = create(p.from->name_, under);
    c.activeSelf_ = p.from->activeSelf_;
    c.activeInHierarchy_ = c.activeSelf_ && (!under || under->activeInHierarchy_);
    c.localPos_ = p.from->localPos_;
    c.localRot_ = p.from->localRot_;
    c.localScale_ = p.from->localScale_;
    map.add(p.from, &c);
  }
  Object* top = map.pairs.front().second;
  top->setRotation(rotation);
  top->setPosition(position);
  // Then the components: their handles are re-pointed while they are copied.
  detail::activeCloneMap = &map;
  for (auto& [from, to] : map.pairs)
    for (const auto& comp : from->components_) to->attach(comp->clone());
  detail::activeCloneMap = nullptr;
  --building_;
  if (building_ == 0) wakeTree(*top);
  return *top;
}

void Engine::remove(Object& object) {
  if (object.removing_) return;
  // Its routines end with this (see routineEnded).
  for (Object* o : object.hierarchy(false)) o->removing_ = true;
  // Out of every walk at once; the world placement stays what it was.
  const Vec3 wp = object.position();
  const float wr = object.rotation();
  const Vec3 ws = object.lossyScale();
  detach(object);
  structureChanged();
  object.parent_ = nullptr;
  object.localPos_ = wp;
  object.localRot_ = wr;
  object.localScale_ = ws;
  graveyard_.push_back(&object);
  for (auto& s : systems_) s->removalRequested(object);
}

void Engine::detach(Object& o) {
  // Its slot is blanked; the blanks leave at the end of the frame (dropStaleLists).
  if (Object* p = o.parent_) {
    p->children_.blank(o.slot_);
    if (!p->staleListed_) {
      p->staleListed_ = true;
      staleParents_.push_back(p);
    }
  } else {
    roots_.blank(o.slot_);
  }
}

void Engine::dropStaleLists() {
  // Every listed parent is alive: a parent whose child can leave is not itself on its way
  // out (everything below an object being removed is marked with it, and such objects are
  // never moved), and the lists are closed up here before anything is freed.
  for (Object* p : staleParents_) {
    p->staleListed_ = false;
    p->children_.compact();
  }
  staleParents_.clear();
  if (roots_.hasBlanks()) roots_.compact();
}

void Engine::detachForReparent(Object& o) {
  detach(o);
  structureChanged();
}

void Engine::attachAfterReparent(Object& o, bool kept) {
  if (Object* p = o.parent_) {
    o.slot_ = p->children_.add(&o);
    o.persistent_ = false;
  } else {
    o.slot_ = roots_.add(&o);
    o.persistent_ = kept;
  }
}

void Engine::keepAcrossScenes(Object& object) {
  if (object.removing_) {
    log().warning("\"" + object.name_ + "\" not kept across scenes: its removal is pending");
    return;
  }
  if (object.parent_) object.setParent(nullptr, true);
  object.persistent_ = true;
}

Object* Engine::find(std::string_view name) const {
  for (bool persistent : {false, true})
    for (Object* r : roots()) {
      if (r->persistent_ != persistent || !r->activeInHierarchy_) continue;
      for (Object* o : r->hierarchy(true))
        if (o->name_ == name) return o;
    }
  return nullptr;
}

Object* Engine::findPath(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (Object* r : roots()) {
    if (r->name_ != first) continue;
    if (slash == std::string_view::npos) return r;
    if (Object* o = r->find(path.substr(slash + 1))) return o;
  }
  return nullptr;
}

std::vector<Object*> Engine::allObjects(bool activeOnly) const {
  std::vector<Object*> out;
  for (bool persistent : {false, true})
    for (Object* r : roots())
      if (r->persistent_ == persistent) {
        auto h = r->hierarchy(activeOnly);
        out.insert(out.end(), h.begin(), h.end());
      }
  return out;
}

// ---- calls -------------------------------------------------------------------------------

void Engine::componentAdded(Component& c) {
  if (building_ > 0) {
    // Added by a scene builder, also to an object kept across scenes: it wakes with the scene.
    if (loadingScene_) queueWake(c.object());
    return;
  }
  Object& o = c.object();
  if (!c.awoken_) {
    c.awoken_ = true;
    c.awake();
  }
  if (o.activeInHierarchy_ && !o.removing_ && !c.enabled_ && !c.destroyed_) {
    c.enabled_ = true;
    c.onEnable();
    if (!c.started_) pendingStart_.push_back(&c);
  }
}

void Engine::wakeObject(Object& o) {
  // By index: awake may add components, which wake themselves.
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (!c.awoken_) {
      c.awoken_ = true;
      c.awake();
    }
  }
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (!o.activeInHierarchy_ || o.removing_) return;
    if (!c.enabled_ && !c.destroyed_) {
      c.enabled_ = true;
      c.onEnable();
      if (!c.started_) pendingStart_.push_back(&c);
    }
  }
}

void Engine::sleepObject(Object& o) {
  ++o.sleeps_;  // its routines end
  for (size_t i = 0; i < o.components_.size(); ++i) {
    // Shown again by an earlier component's onDisable: the rest stay enabled, as shown.
    if (o.activeInHierarchy_ && !o.removing_) return;
    Component& c = *o.components_[i];
    if (c.enabled_) {
      c.enabled_ = false;
      c.onDisable();
    }
  }
}

void Engine::wakeTree(Object& root) {
  for (Object* o : root.hierarchy(true))
    if (o->activeInHierarchy_ && !o->removing_) wakeObject(*o);
}

void Engine::queueWake(Object& o) {
  if (o.wakeQueued_) return;
  o.wakeQueued_ = true;
  builtDuringLoad_.push_back(o.ref());
}

void Engine::objectActivated(Object& o, bool active) {
  if (active) {
    if (building_ == 0) wakeObject(o);
    else if (loadingScene_) queueWake(o);  // shown by a scene builder: wakes with the scene
  } else {
    sleepObject(o);
  }
}

void Engine::collectShown() {
  shownSteps_.clear();
  shownFrames_.clear();
  shownVersion_ = structureVersion_;
  std::vector<Object*>& stack = shownStack_;
  for (bool persistent : {false, true})
    for (Object* r : roots())
      if (r->persistent_ == persistent && r->activeInHierarchy_) {
        stack.push_back(r);
        while (!stack.empty()) {
          Object* o = stack.back();
          stack.pop_back();
          for (const auto& c : o->components_) {
            if (c->hasFixedUpdate_) shownSteps_.push_back(c.get());
            if (c->hasUpdate_) shownFrames_.push_back(c.get());
          }
          const std::vector<Object*>& ch = o->children_.slots();
          for (auto it = ch.rbegin(); it != ch.rend(); ++it)
            if (*it && (*it)->activeInHierarchy_) stack.push_back(*it);
        }
      }
}

void Engine::stepShownComponents(bool physicsStep) {
  if (shownVersion_ != structureVersion_) collectShown();
  // By index: calls that change the hierarchy only mark the list for the next walk, so
  // this one goes on over the list as it was. Components are freed only at the end of the
  // frame (which marks the list too), so the pointers stay valid; what was hidden or removed
  // since the walk is skipped.
  const std::vector<Component*>& list = physicsStep ? shownSteps_ : shownFrames_;
  for (size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    if (!c->enabled_ || c->destroyed_ || !c->started_ || c->object_->removing_ || !c->object_->activeInHierarchy_)
      continue;
    if (physicsStep) c->fixedUpdate();
    else c->update();
  }
}

void Engine::runStarts() {
  while (!pendingStart_.empty()) {
    std::vector<Component*> batch;
    batch.swap(pendingStart_);
    for (Component* c : batch) {
      if (c->started_ || c->destroyed_ || !c->enabled_ || c->object_->removing_) continue;
      c->started_ = true;
      c->start();
    }
  }
}

// ---- routines ------------------------------------------------------------------------------

void Engine::startRoutine(Component& owner, Routine routine) {
  Object& o = owner.object();
  if (!o.activeInHierarchy_ || o.removing_ || owner.destroyed_) {
    log().warning("routine of " + std::string(owner.typeName()) + " on \"" + o.name_ +
                  "\" not started: its object is hidden or removed");
    return;
  }
  Routine::Handle h = routine.release();
  if (!h) return;
  routines_.push_back(RoutineEntry{&owner, ObjectRef(&o), h, o.sleeps_, owner.routineStops_});
  auto& st = h.promise().state;
  resumeOn(*this, h);
  // Routines it started in its first step come after it: look from the end.
  for (size_t i = routines_.size(); i-- > 0;)
    if (routines_[i].handle == h) {
      if (st.done || routineEnded(routines_[i])) endRoutine(routines_[i]);
      break;
    }
}

bool Engine::routineEnded(const RoutineEntry& r) const {
  const Object* o = r.ownerObject.getEvenIfRemoving();
  return !o || o->removing_ || o->sleeps_ != r.sleeps || r.owner->routineStops_ != r.stops;
}

void Engine::endRoutine(RoutineEntry& r) {
  Routine::Handle h = r.handle;
  r.handle = {};
  h.destroy();
}

void Engine::stopRoutines(Component& owner) {
  // A routine that is running now finishes its current step and ends at its next wait.
  ++owner.routineStops_;
}

size_t Engine::routineCount() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [&](const RoutineEntry& r) {
    return r.handle && !r.handle.promise().state.done && !routineEnded(r);
  }));
}

void Engine::resumeRoutines() {
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    if (!routines_[i].handle) continue;
    if (routineEnded(routines_[i])) {
      endRoutine(routines_[i]);
      continue;
    }
    Routine::Handle h = routines_[i].handle;
    auto& st = h.promise().state;
    if (time_.frame < st.wakeFrame) continue;
    // A little slack: waits are given as floats, game time adds up in doubles.
    if (st.wait == RoutineState::Wait::Seconds && time_.time + 1e-6 < st.wakeTime) continue;
    resumeOn(*this, h);
    // If the step hid or removed its own object, it ends here, at its next wait.
    if (st.done || routineEnded(routines_[i])) endRoutine(routines_[i]);
  }
  dropEndedRoutines();
}

void Engine::dropEndedRoutines() {
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineEntry& r) { return !r.handle; }),
                  routines_.end());
}

// ---- removal -------------------------------------------------------------------------------

void Engine::callRemovalHooks(Object& root) {
  const std::vector<Object*> tree = root.hierarchy(false);
  for (Object* o : tree) sleepObject(*o);
  for (Object* o : tree) {
    for (auto& s : systems_) s->objectRemoved(*o);
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.destroyed_) continue;
      c.destroyed_ = true;
      if (c.awoken_) c.onDestroy();
    }
  }
}

void Engine::flushRemovals() {
  // In rounds: the removal calls of one round may request more removals. A round costs only
  // what it removes: the lists' blanks (null, never freed objects) are closed up and the
  // routines looked at once, after the last round, so that a chain of removals, each asking
  // for the next, stays linear.
  while (!graveyard_.empty()) {
    std::vector<Object*> batch;
    batch.swap(graveyard_);
    for (Object* o : batch) callRemovalHooks(*o);
    // Objects made below the trees by their own removal calls go with them.
    std::vector<Object*> all;
    for (Object* o : batch) {
      const std::vector<Object*> tree = o->hierarchy(false);
      all.insert(all.end(), tree.begin(), tree.end());
    }
    for (Object* o : all)
      for (const auto& c : o->components_) c->destroyed_ = true;
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                       [](Component* c) { return c->destroyed_; }),
                        pendingStart_.end());
    structureChanged();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
      if ((*it)->staleListed_) staleParents_.erase(std::find(staleParents_.begin(), staleParents_.end(), *it));
      delete *it;
    }
  }
  // The routines of what went (their handles no longer find their objects) end here, never
  // having run again: nothing resumes routines while removals are carried out.
  for (RoutineEntry& r : routines_)
    if (r.handle) {
      const Object* o = r.ownerObject.getEvenIfRemoving();
      if (!o || o->removing_) endRoutine(r);
    }
  dropEndedRoutines();
  dropStaleLists();
}

// ---- scenes --------------------------------------------------------------------------------

void Engine::registerScene(std::string name, SceneBuilder builder) {
  for (auto& [n, b] : scenes_)
    if (n == name) {
      b = std::move(builder);
      return;
    }
  scenes_.emplace_back(std::move(name), std::move(builder));
}

bool Engine::hasScene(std::string_view name) const {
  return std::any_of(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.first == name; });
}

std::vector<std::string> Engine::sceneNames() const {
  std::vector<std::string> out;
  for (const auto& s : scenes_) out.push_back(s.first);
  return out;
}

bool Engine::loadScene(std::string_view name) {
  if (!hasScene(name)) {
    log().error("no scene named \"" + std::string(name) + "\"");
    return false;
  }
  pendingScene_ = std::string(name);
  sceneLoadPending_ = true;
  return true;
}

bool Engine::loadSceneNow(std::string_view name) {
  // Objects in use further up the call would be freed under it.
  if (time_.inFrame || building_ > 0 || discardNew_ > 0) {
    log().error("scene \"" + std::string(name) + "\" not loaded now: a frame or a scene change is running (loadScene "
                "loads it at the end of the frame)");
    return false;
  }
  if (!hasScene(name)) {
    log().error("no scene named \"" + std::string(name) + "\"");
    return false;
  }
  pendingScene_ = std::string(name);
  applySceneLoad();
  return true;
}

void Engine::applySceneLoad() {
  sceneLoadPending_ = false;
  const std::string name = pendingScene_;
  for (auto& s : systems_) s->sceneUnloading();
  ++discardNew_;
  for (Object* r : std::vector<Object*>(roots()))
    if (!r->persistent_) remove(*r);
  flushRemovals();
  --discardNew_;
  buildScene(name);
}

void Engine::buildScene(const std::string& name) {
  activeScene_ = name;
  builtDuringLoad_.clear();
  ++building_;
  loadingScene_ = true;
  for (auto& [n, builder] : scenes_)
    if (n == name) {
      builder(*this);
      break;
    }
  loadingScene_ = false;
  --building_;
  // The whole scene exists before any of it wakes: everything made while it was built, in
  // the order it was made (parents before their children), also below survivors.
  const std::vector<ObjectRef> built = std::move(builtDuringLoad_);
  builtDuringLoad_.clear();
  for (const ObjectRef& ref : built)
    if (Object* o = ref.getEvenIfRemoving()) o->wakeQueued_ = false;
  for (const ObjectRef& ref : built)
    if (Object* o = ref.get(); o && o->activeInHierarchy_) wakeObject(*o);
  for (auto& s : systems_) s->sceneLoaded();
}

Vec2 Engine::drawnPosition(const Object& object) const {
  Vec2 p = object.position().xy();
  const float fraction = std::clamp(static_cast<float>(time_.stepAccumulator / time_.stepDuration), 0.0f, 1.0f);
  for (const auto& s : systems_) p = p + s->drawOffset(object, fraction);
  return p;
}

// ---- the frame -----------------------------------------------------------------------------

void Engine::setTimeScale(float s) {
  if (!std::isfinite(s) || s < 0) {
    log().warning("time scale " + std::to_string(s) + " refused: it must be a finite number of 0 or more");
    return;
  }
  time_.timeScale = s;
}

void Engine::frame(double realSeconds) {
  if (!std::isfinite(realSeconds) || realSeconds < 0) {
    log().warning("frame of " + std::to_string(realSeconds) + " s taken as a frame of 0 s");
    realSeconds = 0;
  }
  if (frozen_) {
    time_.inFrame = true;
    for (auto& s : systems_) s->frameBegin();
    mainQueue_->runAll();
    flushRemovals();
    if (sceneLoadPending_) applySceneLoad();
    for (auto& s : systems_) s->draw();
    input_.endFrame();
    time_.inFrame = false;
    return;
  }
  const float scale = timeHeld() ? 0.0f : time_.timeScale;
  // More game time than the steps of one frame may simulate is dropped: a time scale of
  // 1000, or a long stall, would otherwise make this frame longer still, and the next.
  double scaled = realSeconds * scale;
  const double most = kMaxStepsPerFrame * static_cast<double>(time_.stepDuration) - time_.stepAccumulator;
  const bool dropping = scaled > most + 1e-9;
  if (dropping) {
    if (!droppingTime_)
      log().warning("frame of " + std::to_string(scaled) + " s of game time: " + std::to_string(kMaxStepsPerFrame) +
                    " physics steps simulated, the rest dropped (and likewise until frames are shorter)");
    scaled = std::max(0.0, most);
  }
  droppingTime_ = dropping;
  time_.inFrame = true;
  time_.unscaledFrameDuration = static_cast<float>(realSeconds);
  time_.frameDuration = static_cast<float>(scaled);
  time_.unscaledTime += realSeconds;
  time_.time += scaled;

  for (auto& s : systems_) s->frameBegin();
  mainQueue_->runAll();
  runStarts();

  time_.stepAccumulator += scaled;
  while (time_.stepAccumulator + 1e-9 >= time_.stepDuration) {
    time_.stepAccumulator -= time_.stepDuration;
    time_.inPhysicsStep = true;
    runStarts();
    for (auto& s : systems_) s->physicsStepBegin();
    stepShownComponents(true);
    for (auto& s : systems_) s->physicsStep(time_.stepDuration);
    time_.inPhysicsStep = false;
    ++time_.steps;
  }

  runStarts();
  stepShownComponents(false);
  resumeRoutines();
  for (auto& s : systems_) s->animate(time_.frameDuration);
  flushRemovals();
  if (sceneLoadPending_) applySceneLoad();
  for (auto& s : systems_) s->draw();
  input_.endFrame();
  ++time_.frame;
  time_.inFrame = false;
}

}  // namespace eng
