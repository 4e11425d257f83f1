#pragma once
// The engine: the scene tree, scenes, time, routines and the main loop's frame.
//
// Order of one frame (frame()):
//   1. systems' frameBegin (input), then the tasks other threads posted to mainQueue()
//   2. start() of components not yet started
//   3. physics steps, as many as the scaled frame time allows (0.02 s each, at most
//      kMaxStepsPerFrame: game time beyond them is dropped); per step:
//        start() of new components, systems' physicsStepBegin, fixedUpdate() of every shown
//        component, systems' physicsStep (simulation, then contacts one at a time)
//   4. start() of new components, then update() of every shown component
//   5. routines whose wait is over, in the order they were started
//   6. systems' animate (animations advance; their end events call operations)
//   7. removals requested during the frame: onDisable (if shown), onDestroy, freed; removals
//      requested by those calls follow in the same stage; then the children lists (and the
//      roots) close up the places of what left
//   8. a scene load requested during the frame: the old scene's objects are removed (but
//      those kept across scenes), the new scene is built, then awake/onEnable run for it and
//      for whatever the builder added to or showed of the objects kept across scenes.
//      Objects made while the old scene is removed go with it, freed without calls.
//   9. systems' draw: sprites of moving bodies are drawn between their last two physics
//      steps (drawnPosition), everything else where it is
// Objects created during a frame get awake/onEnable at once and start() before their
// first physics step or frame call. Game time advances by the time scale, or not at all
// while it is held (holdTime). At shutdown every object gets its removal calls;
// objects made by those calls are freed without calls of their own (and the log says so).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/System.h"
#include "engine/core/TaskQueue.h"
#include "engine/core/Time.h"
#include "engine/platform/Services.h"

namespace eng {

class Engine {
 public:
  using SceneBuilder = std::function<void(Engine&)>;

  explicit Engine(Services services);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this process: of the engines alive, the one made last. Each engine's
  // routines count their waits by its own clock, whichever engine is current.
  static Engine& current();
  static Engine* currentOrNull();

  // Services.
  Services& services() { return services_; }
  Log& log() { return *services_.log; }
  Resources& resources() { return *services_.resources; }
  Preferences& preferences() { return *services_.preferences; }
  const SystemInfo& system() const { return services_.system; }
  Device& device() { return *services_.device; }
  Random newRandom() { return services_.random->make(); }
  Input& input() { return input_; }

  // Systems (physics, audio, ...), called in the frame order above.
  template <class T>
  T* system() const {
    // Asked for every frame by many components: the answer is kept for each kind of system,
    // with the number of the list of systems it was found in (no two lists share one).
    struct Found {
      uint64_t systems = 0;
      T* system = nullptr;
    };
    thread_local Found found;
    if (found.systems != systemsVersion_) {
      found = {systemsVersion_, nullptr};
      for (const auto& s : systems_)
        if (auto* t = dynamic_cast<T*>(s.get())) {
          found.system = t;
          break;
        }
    }
    return found.system;
  }
  template <class T, class... A>
  T& addSystem(A&&... args) {
    auto s = std::make_unique<T>(std::forward<A>(args)...);
    T& r = *s;
    systems_.push_back(std::move(s));
    systemsVersion_ = nextSystemsVersion();
    return r;
  }
  const std::vector<std::unique_ptr<System>>& systems() const { return systems_; }

  // Objects.
  // A new active object under parent (null: a root of the active scene).
  Object& create(std::string name, Object* parent = nullptr);
  // A copy of original with all children and components, at a world position and rotation,
  // optionally under parent. Handles inside the copied hierarchy point into the copy. The
  // copy gets awake/onEnable at once (if shown) and start() before its first frame.
  Object& instantiate(const Object& original, Vec3 position, float rotation, Object* parent = nullptr);
  Object& instantiate(const Object& original, Object* parent = nullptr);
  // Requests removal of the object and everything below it (see Object::removing).
  void remove(Object& object);
  // Marks an object to survive scene loads (an object below a root is made a root first).
  // What is kept: an object so marked and everything below it. Moving an object under
  // another puts it on that one's side; making it a root keeps it on the side it was on.
  // Refused, with a log line, for an object whose removal is pending.
  void keepAcrossScenes(Object& object);

  // Constant time; safe to walk while removing or moving roots (see ChildList).
  const ChildList& roots() const { return roots_; }
  // The first active object with exactly this name, in hierarchy order; null if none.
  Object* find(std::string_view name) const;
  // An object by its path of names from the root ("Canvas/Pause/Button"), shown or hidden.
  Object* findPath(std::string_view path) const;
  // Every object in hierarchy order: the active scene's roots, then those kept across scenes.
  std::vector<Object*> allObjects(bool activeOnly = false) const;

  // Messages by name to one object.
  void send(Object& to, std::string_view message, const Arg& arg = {}) { to.send(message, arg); }

  // Scenes.
  void registerScene(std::string name, SceneBuilder builder);
  bool hasScene(std::string_view name) const;
  std::vector<std::string> sceneNames() const;
  // Takes effect at the end of the current frame; returns false for an unknown scene.
  bool loadScene(std::string_view name);
  bool reloadScene() { return loadScene(activeScene_); }
  const std::string& activeScene() const { return activeScene_; }
  // Builds a scene now (used once at start-up, before the first frame, and by tests).
  // Refused, with a log line, while a frame, a scene build or a scene's removal runs.
  bool loadSceneNow(std::string_view name);

  // Time.
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  // A finite scale of 0 or more; anything else is refused with a log line.
  void setTimeScale(float s);
  float timeScale() const { return time_.timeScale; }
  // While something covers the game (a full-screen advert), game time stands still whatever
  // the time scale says, and the scale the game set stays as it was for afterwards. Holds
  // nest: time runs again once each hold is released.
  void holdTime() { ++timeHolds_; }
  void releaseTime() {
    if (timeHolds_ > 0) --timeHolds_;
  }
  bool timeHeld() const { return timeHolds_ > 0; }
  // While frozen, a frame only takes input (systems' frameBegin: the widgets' handlers run),
  // runs the posted tasks, removals and a scene load, and draws: no component is called, no
  // physics step, routine or animation runs, and game time and the frame count stand still.
  // For something that must stop a scene between two of its frames (a replay paused).
  void setFrozen(bool frozen) { frozen_ = frozen; }
  bool frozen() const { return frozen_; }

  // Work from other threads, run on the main loop once per frame (see the frame's order).
  TaskQueue& mainQueue() { return *mainQueue_; }
  // Shared, so that a thread may keep posting safely after the engine is gone.
  const std::shared_ptr<TaskQueue>& mainQueueShared() const { return mainQueue_; }

  // One frame of the main loop, real seconds since the last one (a negative or non-finite
  // value is logged and taken as 0). One frame simulates at most kMaxStepsPerFrame physics
  // steps of game time; the rest of a longer frame is dropped, with a log line when it begins.
  void frame(double realSeconds);
  static constexpr int kMaxStepsPerFrame = 10;
  void runFrames(int count, double secondsEach = 1.0 / 60.0) {
    for (int i = 0; i < count; ++i) frame(secondsEach);
  }

  // Where an object's sprites are drawn this frame: its world position, shifted by the
  // systems that smooth motion between physics steps (System::drawOffset).
  Vec2 drawnPosition(const Object& object) const;

  void quit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

  // Routines (used by Component).
  void startRoutine(Component& owner, Routine routine);
  void stopRoutines(Component& owner);
  size_t routineCount() const;

  // Engine internals used by objects.
  void objectActivated(Object& o, bool active);
  void componentAdded(Component& c);
  void detachForReparent(Object& o);
  void attachAfterReparent(Object& o, bool kept);
  // Objects were made, moved, shown, hidden or removed, or components added: the list of
  // shown components the frame calls is made again when next needed.
  void structureChanged() { ++structureVersion_; }

 private:
  // A routine ends when its object is hidden or removed, or its owner stops its routines:
  // the entry keeps the counts of those it began under, so ending many costs nothing until
  // the routines are next looked at.
  struct RoutineEntry {
    Component* owner;
    ObjectRef ownerObject;
    Routine::Handle handle;
    uint32_t sleeps;
    uint32_t stops;
  };
  bool routineEnded(const RoutineEntry& r) const;
  void endRoutine(RoutineEntry& r);
  void wakeObject(Object& o);
  void sleepObject(Object& o);
  void wakeTree(Object& root);
  void queueWake(Object& o);
  void runStarts();
  // Calls fixedUpdate (in a physics step) or update on every shown, started component.
  void stepShownComponents(bool physicsStep);
  void collectShown();
  void resumeRoutines();
  void flushRemovals();
  void dropEndedRoutines();
  void callRemovalHooks(Object& root);
  void applySceneLoad();
  void detach(Object& o);
  void dropStaleLists();
  void buildScene(const std::string& name);

  Services services_;
  Input input_;
  Time time_;
  int timeHolds_ = 0;
  bool frozen_ = false;
  std::shared_ptr<TaskQueue> mainQueue_ = std::make_shared<TaskQueue>();
  std::vector<std::unique_ptr<System>> systems_;
  static uint64_t nextSystemsVersion();
  uint64_t systemsVersion_ = nextSystemsVersion();
  ChildList roots_;
  std::vector<Object*> staleParents_;  // objects whose children list has blanks
  std::vector<Object*> graveyard_;
  std::vector<Component*> pendingStart_;
  std::vector<RoutineEntry> routines_;
  std::vector<std::pair<std::string, SceneBuilder>> scenes_;
  std::string activeScene_;
  std::string pendingScene_;
  bool sceneLoadPending_ = false;
  int building_ = 0;  // while a scene is built, wake-ups wait until it is complete
  bool loadingScene_ = false;
  std::vector<ObjectRef> builtDuringLoad_;  // everything a scene builder makes or touches, woken after it
  int discardNew_ = 0;  // while the old scene is removed, and at shutdown: new objects go at once
  bool shuttingDown_ = false;
  int madeAtShutdown_ = 0;
  bool quit_ = false;
  bool droppingTime_ = false;  // the last frame was longer than its steps could simulate
  // The shown components with a physics step, and those with a frame step, in hierarchy
  // order, from one walk of the hierarchy made again only after it changed.
  std::vector<Component*> shownSteps_, shownFrames_;
  std::vector<Object*> shownStack_;  // the walk's, kept for its storage
  uint64_t structureVersion_ = 1, shownVersion_ = 0;
};

// The current engine's time, for components.
inline Engine& Component::engine() const { return object_->engine(); }

}  // namespace eng
