/*
 * Runs one stage button, with the object's name as its identity: awake() and GoToLevel() both read
 * the kind and number from it, then take a built-in or a custom path. Built-in stages get their
 * state from levelCompleted, custom ones from the slot that CustomStages reads. A press that finds
 * its stage either leaves the choice in Settings or an EditorDraft and loads a scene, or ends in
 * refuse(), whose shake shares rest_ and shaking_ with onDisable().
 */
#include "frontend/getLevelImage.h"

#include "engine/scene/Fields.h"
#include <charconv>
#include <string>

#include "editor/CustomStages.h"
#include "editor/EditorDraft.h"
#include "editor/MapPreview.h"
#include "engine/core/Engine.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "foundations/Settings.h"
#include "foundations/Sound.h"
#include "foundations/Wording.h"

namespace {

// The name's fixed parts: "Stage (" before the number and ")" after it.
constexpr size_t kPrefix = 7;
// Both lengths fit "Custom(3)" as well, since "Custom(" is seven characters too.
constexpr size_t kSuffix = 1;

void show(const eng::ObjectRef& o, bool on) {
  if (eng::Object* obj = o.get()) obj->setActive(on);
}

}  // namespace

void getLevelImage::declareFields(eng::Fields<getLevelImage>& f) {
  f.on("Check", &getLevelImage::Check)
      .on("Lock", &getLevelImage::Lock)
      .on("Empty", &getLevelImage::Empty);
}

void getLevelImage::declareMessages(eng::Messages<getLevelImage>& m) { m.on("GoToLevel", &getLevelImage::GoToLevel); }

int32_t getLevelImage::stageNumber(std::string_view name) {
  // "Stage (12)" has 10 characters, so 10 - 7 - 1 = 2 digits are cut from position 7. A name of
  // eight characters or fewer has no room for a digit.
  if (name.size() <= kPrefix + kSuffix) return 0;
  const std::string_view digits = name.substr(kPrefix, name.size() - kPrefix - kSuffix);
  int32_t n = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // The whole part must be a number: "1a" gives 0, and so does a value too large for int32_t.
  if (ec != std::errc() || end != digits.data() + digits.size()) return 0;
  return n;
}

const int32_t* getLevelImage::entry(int32_t stage) const {
  const Settings* settings = Settings::control;
  // Stages count from 1 and the list from 0. The range test also turns away the 0 that
  // stageNumber() gives for an unreadable name.
  if (!settings || stage < 1 || static_cast<size_t>(stage) > settings->levelCompleted.size()) return nullptr;
  return &settings->levelCompleted[static_cast<size_t>(stage) - 1];
}

void getLevelImage::awake() {
  const int32_t n = stageNumber(object().name());
  if (isCustom(object().name())) {
    awakeCustom(n);
    return;
  }
  const int32_t* e = entry(n);
  if (!e) {
    engine().log().error("getLevelImage: no stage for the button \"" + object().name() + "\"");
    return;
  }
  if (auto* image = object().get<eng::ImageWidget>()) image->setPicture("Stage" + std::to_string(n));
  if (auto* caption = object().getInChildren<eng::Text>()) caption->setText(std::to_string(n));
  // An entry of 1 or more shows the check and -1 shows the lock; 0, an open stage not yet
  // completed, shows neither.
  if (*e >= 1) {
    show(Check, true);
    show(Lock, false);
  } else {
    show(Check, false);
    show(Lock, *e == -1);
  }
}

void getLevelImage::GoToLevel() {
  const int32_t n = stageNumber(object().name());
  if (isCustom(object().name())) {
    goToCustom(n);
    return;
  }
  const int32_t* e = entry(n);
  if (!e) return;
  if (*e < 0) {  // a locked stage stays shut, and says so
    refuse();
    return;
  }
  if (Sound::control) Sound::control->playSound();
  // Settings::control needs no check here, because entry() returns nullptr without it.
  Settings::control->Level = n;
  // A trial set by a custom stage stays in the settings until it is replaced or reset, so it is
  // dropped here, or it would stand beside the new Level.
  Settings::control->trial.reset();
  engine().loadScene("Main");
}

void getLevelImage::refuse() {
  if (Sound::control) Sound::control->deny();
  // A press during a shake stops the running routine but leaves shaking_ true, so the new shake()
  // keeps the old rest_ and does not take a displaced position for the button's place.
  if (shaking_) stopAllRoutines();
  startRoutine(shake());
}

void getLevelImage::awakeCustom(int32_t slot) {
  const editor::CustomStages::Entry e = editor::CustomStages(engine().system().dataDir).read(slot);
  if (auto* caption = object().getInChildren<eng::Text>()) caption->setText(std::to_string(slot));
  using State = editor::CustomStages::State;
  // An unplayable stage still has a map to draw, though it also gets the lock; an empty or damaged
  // slot has its preview cleared.
  const bool whole = e.state == State::Ready || e.state == State::Unplayable;
  if (auto* preview = object().getInChildren<editor::MapPreview>()) {
    if (whole) preview->rows.assign(e.rows.begin(), e.rows.end());
    else preview->rows.clear();
  }
  show(Empty, e.state == State::Empty);
  show(Lock, e.state == State::Damaged || e.state == State::Unplayable);
  if (e.state == State::Damaged)
    engine().log().warning("custom stage " + std::to_string(slot) + " is not played: " + e.why);
  // The note is written for every state, which does no harm: the lock that holds it is shown only
  // for the two states the words describe.
  if (eng::Object* lock = Lock.get(); lock && Settings::control)
    if (eng::Object* note = lock->findChild("Note"))
      if (auto* t = note->get<eng::Text>())
        t->setText(std::string(
            Settings::control->getWording(e.state == State::Damaged ? Words::DamagedFile : Words::NotPlayable)));
}

void getLevelImage::goToCustom(int32_t slot) {
  Settings* settings = Settings::control;
  if (!settings || !editor::CustomStages::validSlot(slot)) return;
  // Read again: the file may have changed since the menu opened.
  const editor::CustomStages::Entry e = editor::CustomStages(engine().system().dataDir).read(slot);
  using State = editor::CustomStages::State;
  // This comes before the click sound, so a refused press makes only the sound from refuse().
  if (e.state == State::Damaged || e.state == State::Unplayable) {
    refuse();
    return;
  }
  if (Sound::control) Sound::control->playSound();
  if (e.state == State::Empty) {
    editor::EditorSession session;
    session.slot = slot;
    // The session carries the slot to the editor, so it is left before the scene is loaded.
    editor::EditorDraft::leave(engine(), std::move(session));
    engine().loadScene("Editor");
    return;
  }
  // The trial gets its own copy of the rows and is complete before the battle scene loads; slot 3
  // gives the label "#3".
  Settings::Trial trial;
  trial.rows.assign(e.rows.begin(), e.rows.end());
  trial.roster = e.roster;
  trial.returnScene = "Start";
  trial.label = "#" + std::to_string(slot);
  trial.slot = slot;
  settings->trial = std::move(trial);
  engine().loadScene("Main");
}

void getLevelImage::onDisable() {
  if (!shaking_) return;
  // Clearing the flag makes the next shake() take its rest position afresh.
  shaking_ = false;
  if (auto* layout = object().get<eng::RectLayout>()) layout->anchoredPosition = rest_;
}

eng::Routine getLevelImage::shake() {
  auto* layout = object().get<eng::RectLayout>();
  if (!layout) co_return;
  if (!shaking_) rest_ = layout->anchoredPosition;
  shaking_ = true;
  // Each offset counts from rest_, not from the step before: with rest_.x at 100 the button goes
  // to 114, 86, 110, 90, 106, 94 and 100. The final 0 puts it back, so the list must end with it.
  for (const float dx : kShake) {
    layout->anchoredPosition = {rest_.x + dx, rest_.y};
    co_await eng::seconds(kShakeStep);
  }
  shaking_ = false;
}
