/*
 * Records battles and plays them back through the same few methods; begin(), frameTime(), pass()
 * and battleEnded() ask first whether a replay is playing. begin() notes or puts back the starting
 * state. From then on frameTime() writes or reads one step a frame, and the players' calls go
 * through pass() into the battle's event list, or come out of it through replayCalls() and
 * apply(). The step must be in place before the frame's calls, since note() and replayCalls()
 * count frames by it. A recorded battle's exit is filled in late, once the next scene is known.
 */
#include "replay/Replays.h"

#include <algorithm>
#include <cmath>

#include "battle/GameControl.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "foundations/Settings.h"
#include "replay/BattleTap.h"
#include "replay/ReplayControls.h"
#include "replay/GameVersion.h"

namespace replay {

Replays::SceneHooks Replays::sceneHooks;

namespace {
bool verbsOn() { return Replays::sceneHooks.verbsOn && Replays::sceneHooks.verbsOn(); }
void setVerbsOn(bool on) {
  if (Replays::sceneHooks.setVerbsOn) Replays::sceneHooks.setVerbsOn(on);
}
}  // namespace

struct Replays::Recording {
  std::string path;  // of --record; empty: the battles are only kept
  ReplayFile file;
  std::optional<Battle> current;
  int64_t updateFrame = -1;  // the engine's frame whose per-frame calls have begun
  bool heldNext = false;     // whether the next frame's time stands still
  int endedAt = -1;          // the battle just ended, whose exit is not known yet
};

struct Replays::Playing {
  ReplayFile file;
  size_t next = 0;                 // the battle to begin next
  const Battle* current = nullptr;
  size_t frames = 0;               // of the current battle, begun so far
  size_t cursor = 0;               // its next call
  bool ended = false;              // the current battle's scene is gone
  bool quietStart = false;
  bool quitAtEnd = true;
  bool paused = false;
  int32_t speed = 1;
  // What the replayed battles change in the settings record, as it was before.
  struct Kept {
    Settings::Snapshot settings;
    bool cheats = false;
  };
  std::optional<Kept> kept;
};

Replays::Replays(eng::Engine& engine) : engine_(engine), before_(ControlTap::current) { ControlTap::current = this; }

// Gives the tap back only if it is still this one; a tap put in later is left in place.
Replays::~Replays() {
  if (ControlTap::current == this) ControlTap::current = before_;
}

Replays& Replays::of(eng::Engine& engine) {
  if (Replays* r = find(engine)) return *r;
  return engine.addSystem<Replays>(engine);
}

Replays* Replays::find(eng::Engine& engine) { return engine.system<Replays>(); }

Replays::Recording& Replays::recording() {
  if (!record_) {
    record_ = std::make_unique<Recording>();
    record_->file.version = std::string(kGameVersion);
  }
  return *record_;
}

void Replays::recordTo(std::string path) { recording().path = std::move(path); }

void Replays::keepIn(std::filesystem::path folder) {
  // For its effect alone: begin() records nothing until there is a Recording, even one with no
  // path.
  recording();
  kept_ = std::make_unique<KeptReplays>(std::move(folder));
}

// Only makes the replay ready. Its first battle starts when a battle scene is built and begin()
// takes it, or when nextStep() finds none current and asks for one.
void Replays::play(ReplayFile file, bool quitAtEnd) {
  play_ = std::make_unique<Playing>();
  play_->file = std::move(file);
  play_->quitAtEnd = quitAtEnd;
}

void Replays::setPaused(bool paused) {
  if (play_) play_->paused = paused;
}
bool Replays::paused() const { return play_ && play_->paused; }
void Replays::setSpeed(int32_t speed) {
  if (play_) play_->speed = std::clamp(speed, 1, 4);
}
int32_t Replays::speed() const { return play_ ? play_->speed : 1; }

void Replays::stop() {
  if (!play_) return;
  endPlaying();
  if (Settings* s = Settings::control) s->IsFromGame = true;  // the menu opens on its stages
  engine_.setTimeScale(1);
  engine_.loadScene("Start");
}

void Replays::watchThisBattle() {
  if (play_) return;
  // Closes the recording early, the same way battleEnded() does, so the battle is kept and written
  // too. Null when nothing was being recorded or no frame had run.
  std::optional<Battle> b = endRecorded();
  if (!b) return;
  // With no exit, updateStage() loads no scene on the last frame, and playedOut() does the
  // leaving.
  b->exit.clear();
  ReplayFile f;
  f.version = std::string(kGameVersion);
  f.battles.push_back(std::move(*b));
  play(std::move(f), false);
  engine_.loadScene("Main");
}

void Replays::battleBegins(eng::Engine& engine) {
  if (Replays* r = find(engine)) r->begin();
}

void Replays::begin() {
  if (play_) {
    Playing& p = *play_;
    if (p.next >= p.file.battles.size()) return;  // played out: the battle is the game's own
    p.current = &p.file.battles[p.next++];
    p.frames = p.cursor = 0;
    p.ended = false;
    restore(*p.current);
    ReplayControls::show(engine_);
  } else if (record_) {
    const Settings* s = Settings::control;
    if (s && s->isDemo) return;  // the attract mode's battle is nobody's
    // draw() normally fills in the last battle's exit. When the next battle is built before that,
    // it is done here, or the index would be lost when this battle ends.
    if (record_->endedAt >= 0) {
      record_->file.battles[static_cast<size_t>(record_->endedAt)].exit = engine_.activeScene();
      record_->endedAt = -1;
      writeRecord();
    }
    Battle b;
    const eng::RandomSource::State random = engine_.services().random->state();
    b.seed = random.seed;
    b.generators = random.count;
    const eng::Time& t = engine_.time();
    b.time = t.time;
    b.unscaledTime = t.unscaledTime;
    b.stepAccumulator = t.stepAccumulator;
    // Built during a frame, the battle's first frame is the one after it.
    b.frame = t.inFrame ? t.frame + 1 : t.frame;
    b.builtInFrame = t.inFrame;
    b.timeScale = t.timeScale;
    if (s) {
      b.stage = s->Level;
      b.players = s->Players;
      b.soundOn = s->IsSoundOn;
      if (s->trial) b.map = Battle::Map{s->trial->rows, s->trial->roster, s->trial->label};
    }
    b.verbs = verbsOn();
    record_->current = std::move(b);
    record_->heldNext = engine_.timeHeld();
    // Until updateStage() sets it, pass() files calls made within a frame under FrameStart.
    record_->updateFrame = -1;
  } else {
    return;
  }
  // First of the scene, so that its per-frame call comes first.
  engine_.create("Replay").add<BattleTap>();
}

void Replays::restore(const Battle& b) {
  Playing& p = *play_;
  engine_.services().random->restore({b.seed, b.generators});
  eng::Time& t = engine_.time();
  t.time = b.time;
  t.unscaledTime = b.unscaledTime;
  t.stepAccumulator = b.stepAccumulator;
  // Undoes the + 1 of begin(): a battle built in frame 500 is noted as 501, and built in a frame
  // again gets 500 back, so its first frame is 501 both times.
  t.frame = t.inFrame ? b.frame - 1 : b.frame;
  // Built between frames where the original was built in one: what the building started to
  // play belongs to the frame before, which the replay has not.
  p.quietStart = b.builtInFrame && !t.inFrame;
  engine_.setTimeScale(b.timeScale);
  setVerbsOn(b.verbs);
  Settings* s = Settings::control;
  if (!s) return;
  // The settings are copied once, before the first battle's choices go in. Copied again at the
  // second, they would hold the first battle's stage and players as if these were the player's
  // own.
  if (!p.kept)
    p.kept = Playing::Kept{s->snapshot(), verbsOn()};
  s->Level = b.stage;
  s->Players = b.players;
  s->IsSoundOn = b.soundOn;
  // Saves nothing while it plays.
  s->isDemo = true;
  if (b.map) s->trial = Settings::Trial{b.map->rows, b.map->roster, "Start", b.map->label, 0};
  else s->trial.reset();
}

void Replays::endPlaying() {
  if (!play_) return;
  ReplayControls::hide(engine_);
  engine_.setFrozen(false);
  while (engine_.timeHeld()) engine_.releaseTime();
  if (play_->kept)
    if (Settings* s = Settings::control) {
      s->restore(play_->kept->settings);
      setVerbsOn(play_->kept->cheats);
    }
  play_.reset();
}

double Replays::frameTime(double seconds) {
  if (play_) {
    if (play_->paused) {
      engine_.setFrozen(true);
      return seconds;
    }
    engine_.setFrozen(false);
    // Faster: the frames in between run here, undrawn.
    eng::Renderer* renderer = engine_.system<eng::Renderer>();
    const bool draws = renderer && renderer->drawsEveryFrame();
    // At speed 4 this runs three recorded frames, and the caller runs the fourth with the step
    // returned below. If the steps run out early, the nextStep() after the loop decides whether
    // the replay is over.
    for (int32_t i = 1; i < play_->speed; ++i) {
      double dt = 0;
      if (!nextStep(dt)) break;
      if (renderer) renderer->setDrawEveryFrame(false);
      engine_.frame(dt);
      if (renderer) renderer->setDrawEveryFrame(draws);
      // The frame just run may have stopped the replay, which leaves play_ null.
      if (!play_ || engine_.quitRequested()) return seconds;
    }
    double dt = 0;
    if (nextStep(dt)) return dt;
    playedOut();
    return seconds;
  }
  double dt = seconds;
  if (seconds != 1.0 / 60.0) {
    // Whole milliseconds, the rest carried on, so that the clock is followed and the step
    // can be written down exactly.
    const double want = seconds + carry_;
    // Steps of 16.7 ms come out as 17, then 16: the first leaves -0.3 to carry, so the second
    // wants 16.4. Above 199 ms the step is cut, and the remainder waits in carry_ for the next
    // frames.
    const double ms = std::clamp(std::round(want * 1000), 0.0, 199.0);
    dt = ms / 1000;
    carry_ = want - dt;
  }
  if (record_ && record_->current) {
    // One entry in each list per frame: nextStep() reads both at the same index.
    record_->current->steps.push_back(Battle::stepCode(dt));
    record_->current->held.push_back(record_->heldNext);
  }
  return dt;
}

bool Replays::nextStep(double& seconds) {
  Playing& p = *play_;
  // Also goes on when the current battle has used all its steps or its scene is gone, as long as
  // another waits; a replay that has strayed does not.
  if (!strayed_ && (!p.current || p.frames >= p.current->steps.size() || p.ended) && p.next < p.file.battles.size()) {
    // The run went through the menu before its next battle: straight to it.
    if (sceneHooks.startBattle) sceneHooks.startBattle(engine_);
  }
  if (strayed_ || !p.current || p.frames >= p.current->steps.size()) return false;
  const size_t k = p.frames++;
  if (p.quietStart)
    if (auto* audio = engine_.system<eng::AudioSystem>()) audio->takeStarted();
  p.quietStart = false;
  // Whatever covers the game now, its time stands still exactly when it did.
  const bool held = p.current->held[k];
  while (engine_.timeHeld() && !held) engine_.releaseTime();
  if (held && !engine_.timeHeld()) engine_.holdTime();
  replayCalls(Phase::BeforeFrame);
  seconds = Battle::stepSeconds(p.current->steps[k]);
  return true;
}

void Replays::playedOut() {
  if (strayed_) engine_.log().warning("replay: the battle went otherwise than recorded; the replay ends here");
  strayed_ = false;
  if (play_->quitAtEnd) {
    endPlaying();
    engine_.quit();
  } else {
    stop();
  }
}

void Replays::verbUsed(eng::Engine& engine, int verb, int32_t value, int player) {
  if (Replays* r = find(engine); r && r->record_ && r->record_->current)
    r->note(Phase::BeforeFrame, static_cast<uint8_t>(player), static_cast<uint8_t>(kVerbCall + verb), value);
}

void Replays::note(Phase phase, uint8_t player, uint8_t call, int32_t arg) {
  Battle& b = *record_->current;
  // A call before the battle's first frame counts as made before it.
  if (b.steps.empty()) phase = Phase::BeforeFrame;
  // frameTime() adds the step before the frame runs. With 3 steps written, a call during the frame
  // belongs to frame 2, and one made before the next frame to frame 3. The check above keeps
  // size() - 1 from wrapping at 0.
  const size_t frame = phase == Phase::BeforeFrame ? b.steps.size() : b.steps.size() - 1;
  b.events.push_back(Event{static_cast<uint32_t>(frame), phase, player, call, arg});
}

bool Replays::pass(const ControlFlags* flags, ControlCall call, uint8_t arg) {
  // While a replay plays, the only calls let through are those apply() makes itself.
  if (play_) return injecting_;
  if (!record_ || !record_->current) return true;
  const GameControl* gc = GameControl::control;
  uint8_t player = 0;
  // Null flags mean the battle's own call, player 0. Otherwise the seat that owns the flags gives
  // the number, seat 0 being player 1.
  if (flags) {
    if (!gc) return true;
    for (size_t seat = 0; seat < gc->seats.size() && player == 0; ++seat)
      if (flags == gc->seats[seat].flags) player = static_cast<uint8_t>(seat + 1);
    if (player == 0) return true;  // nobody's
  }
  const eng::Time& t = engine_.time();
  // updateStage() marks the frame when the battle's per-frame calls begin: a call in that frame
  // before the mark is FrameStart, after it Update.
  const Phase phase = !t.inFrame                        ? Phase::BeforeFrame
                      : record_->updateFrame == t.frame ? Phase::Update
                                                        : Phase::FrameStart;
  note(phase, player, static_cast<uint8_t>(call), arg);
  return true;
}

void Replays::replayCalls(Phase phase) {
  Playing& p = *play_;
  if (!p.current || p.frames == 0) return;
  const std::vector<Event>& events = p.current->events;
  const size_t frame = p.frames - 1;
  // Events are in the order they came, so the first one not yet due ends the loop. In frame 2 at
  // FrameStart, what is left of frame 1 and the calls of frame 2 up to FrameStart are made; an
  // Update call of frame 2 waits.
  while (p.cursor < events.size() &&
         (events[p.cursor].frame < frame || (events[p.cursor].frame == frame && events[p.cursor].phase <= phase)))
    apply(events[p.cursor++]);
}

void Replays::apply(const Event& e) {
  if (e.call >= kVerbCall) {
    if (sceneHooks.runVerb) sceneHooks.runVerb(engine_, e.player, e.call - kVerbCall, e.arg);
    return;
  }
  GameControl* gc = GameControl::control;
  if (!gc || e.call >= kControlCalls) return;
  // Lets pass() accept the calls below; without it they would be dropped like the players' own.
  injecting_ = true;
  const auto call = static_cast<ControlCall>(e.call);
  if (e.player == 0) {
    if (call == ControlCall::Pause) gc->pauseGame();
    if (call == ControlCall::Resume) gc->resumeGame();
  } else {
    ControlFlags& f = gc->flags(e.player);
    switch (call) {
      case ControlCall::UpDown: f.UpButtonDown(); break;
      case ControlCall::UpUp: f.UpButtonUp(); break;
      case ControlCall::DownDown: f.DownButtonDown(); break;
      case ControlCall::DownUp: f.DownButtonUp(); break;
      case ControlCall::LeftDown: f.LeftButtonDown(); break;
      case ControlCall::LeftUp: f.LeftButtonUp(); break;
      case ControlCall::RightDown: f.RightButtonDown(); break;
      case ControlCall::RightUp: f.RightButtonUp(); break;
      case ControlCall::ShootDown: f.ShootDown(); break;
      case ControlCall::ShootUp: f.ShootUp(); break;
      case ControlCall::Steer: f.steerTo(static_cast<uint8_t>(e.arg)); break;
      case ControlCall::LetGo: f.letGoOfDirections(); break;
      default: break;
    }
  }
  injecting_ = false;
}

void Replays::updateStage() {
  if (record_) record_->updateFrame = engine_.time().frame;
  if (!play_) return;
  replayCalls(Phase::Update);
  const Playing& p = *play_;
  // The last frame: the battle leaves as it did, in this frame.
  if (p.current && p.frames == p.current->steps.size() && !p.current->exit.empty())
    engine_.loadScene(p.current->exit == "Main" ? "Main" : "Start");
}

void Replays::battleEnded() {
  if (play_) {
    Playing& p = *play_;
    // Gone with recorded steps still to run, so the battle went otherwise. With no current battle,
    // the scene that goes is from before the replay.
    if (p.current && p.frames < p.current->steps.size()) strayed_ = true;
    p.ended = true;
    return;
  }
  endRecorded();
}

std::optional<Battle> Replays::endRecorded() {
  if (!record_ || !record_->current) return std::nullopt;
  Battle b = std::move(*record_->current);
  record_->current.reset();
  if (b.steps.empty()) return std::nullopt;  // not one frame of it ran
  if (const GameControl* gc = GameControl::control) {
    // The file keeps two seats' figures.
    const PlayerSeat& first = gc->seats[0];
    const PlayerSeat& second = gc->seats[1];
    b.score = first.score;
    b.score2 = second.score;
    b.kills.assign(first.kills.begin(), first.kills.end());
    b.kills.insert(b.kills.end(), second.kills.begin(), second.kills.end());
  }
  if (const Settings* s = Settings::control) b.lastStage = s->Level;
  if (kept_ && !kept_->keep(b, record_->file.version) && !keptFailed_) {
    keptFailed_ = true;
    engine_.log().error("replays: cannot keep the battle in \"" + kept_->folder().string() + "\"");
  }
  if (record_->path.empty()) return b;
  record_->file.battles.push_back(b);
  record_->endedAt = static_cast<int>(record_->file.battles.size()) - 1;
  // Written now with an empty exit, so the file already holds the battle if the run stops here;
  // written again when the exit is known.
  writeRecord();
  return b;
}

void Replays::writeRecord() {
  if (record_->path.empty()) return;
  if (!record_->file.save(record_->path)) {
    if (!recordFailed_) engine_.log().error("--record: cannot write \"" + record_->path + "\"");
    recordFailed_ = true;
  }
}

void Replays::frameBegin() {
  if (!play_) return;
  // Keys do nothing to a battle played back (the first player's gun also reads G itself).
  engine_.input().dropPresses();
  replayCalls(Phase::FrameStart);
}

void Replays::draw() {
  if (!record_) return;
  // What covers the game once this frame is drawn holds for the next one, so it is noted here and
  // stored with that frame's step in frameTime().
  record_->heldNext = engine_.timeHeld();
  if (record_->endedAt >= 0) {
    record_->file.battles[static_cast<size_t>(record_->endedAt)].exit = engine_.activeScene();
    record_->endedAt = -1;
    writeRecord();
  }
}

}  // namespace replay
