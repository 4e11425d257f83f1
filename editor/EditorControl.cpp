/*
 * Runs the construction screen: it keeps the session (drawing, slot or file, roster, kind and
 * cursor), changes it on input and shows the result. Touches from the board and held buttons in
 * update() paint in strokes, each opened with beginStroke and closed with endStroke. After a
 * change refresh() checks the map again and rewrites the marks, texts and buttons from it.
 * Changing the slot and going back pass through mayDrop, which asks for a second press while work
 * is unsaved. Play leaves the session as a draft before it loads the battle, and openSession takes
 * that draft up on return.
 */
#include "editor/EditorControl.h"

#include <algorithm>

#include "ads/AdControl.h"
#include "battlefield/ReadPixcel.h"
#include "battlefield/StageCode.h"
#include "editor/CustomStages.h"
#include "editor/StageFile.h"
#include "engine/core/Engine.h"
#include "engine/platform/Clipboard.h"
#include "engine/scene/Fields.h"
#include "engine/ui/ButtonWidget.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetSystem.h"
#include "foundations/Settings.h"
#include "foundations/Sound.h"
#include "foundations/Wording.h"

namespace editor {

namespace {

constexpr int N = EditorGrid::kSize;

void write(const eng::ComponentRef<eng::Text>& t, std::string s) {
  if (eng::Text* text = t.get()) text->setText(std::move(s));
}

// A button that cannot act now is greyed; unless it can say why, it takes no presses.
void enable(const eng::ObjectRef& button, bool on, bool pressable = false) {
  eng::Object* o = button.get();
  if (!o) return;
  if (auto* b = o->get<eng::ButtonWidget>()) b->interactable = on || pressable;
  const eng::Color tint = on ? eng::Color{1, 1, 1, 1} : eng::Color{0.45f, 0.45f, 0.5f, 1};
  if (auto* img = o->get<eng::ImageWidget>()) img->tint = tint;
}

void click() {
  if (Sound::control) Sound::control->playSound();
}
void deny() {
  if (Sound::control) Sound::control->deny();
}

// Several problems can share one word, and findings() then lists it once. The player's start has
// its own wording for the two rules about spots.
int32_t findingWord(const battlefield::MapProblem& p) {
  const bool player = battlefield::isPlayerStart(p.spot);
  switch (p.rule) {
    case battlefield::MapRule::BaseWallOpen: return Words::BaseWallOpen;
    case battlefield::MapRule::BasePlaceFilled: return Words::BasePlaceFilled;
    case battlefield::MapRule::SpotBlocked: return player ? Words::StartBlocked : Words::SpawnBlocked;
    case battlefield::MapRule::NoWayToBase: return player ? Words::StartNoWay : Words::SpawnNoWay;
    case battlefield::MapRule::Malformed: break;
  }
  return Words::DamagedFile;
}

}  // namespace

void EditorControl::declareFields(eng::Fields<EditorControl>& f) {
  f.on("board", &EditorControl::board)
      .on("heading", &EditorControl::heading)
      .on("statusText", &EditorControl::statusText)
      .on("slotText", &EditorControl::slotText)
      .on("rosterText", &EditorControl::rosterText)
      .on("slotChooser", &EditorControl::slotChooser)
      .on("undoLabel", &EditorControl::undoLabel)
      .on("redoLabel", &EditorControl::redoLabel)
      .on("saveLabel", &EditorControl::saveLabel)
      .on("playLabel", &EditorControl::playLabel)
      .on("shareLabel", &EditorControl::shareLabel)
      .on("pasteLabel", &EditorControl::pasteLabel)
      .on("codePanel", &EditorControl::codePanel)
      .on("codeText", &EditorControl::codeText)
      .on("undoButton", &EditorControl::undoButton)
      .on("redoButton", &EditorControl::redoButton)
      .on("playButton", &EditorControl::playButton);
}

void EditorControl::declareMessages(eng::Messages<EditorControl>& m) {
  m.on("SelectKind", &EditorControl::SelectKind)
      .on("Undo", &EditorControl::Undo)
      .on("Redo", &EditorControl::Redo)
      .on("Save", &EditorControl::Save)
      .on("Play", &EditorControl::Play)
      .on("PrevSlot", &EditorControl::PrevSlot)
      .on("NextSlot", &EditorControl::NextSlot)
      .on("PrevRoster", &EditorControl::PrevRoster)
      .on("NextRoster", &EditorControl::NextRoster)
      .on("Back", &EditorControl::Back)
      .on("Share", &EditorControl::Share)
      .on("HideCode", &EditorControl::HideCode)
      .on("Paste", &EditorControl::Paste);
}

std::string EditorControl::word(int32_t index) const {
  return Settings::control ? std::string(Settings::control->getWording(index)) : std::string();
}

void EditorControl::start() {
  // The field needs the whole screen, and a finger painting its bottom row must not land on
  // an advert.
  if (AdControl* ads = AdControl::control) ads->hideBanner();
  // Comes before the rest because the arrows and refresh() go by the session. A damaged file
  // reported in here stays on the screen, as refresh() leaves statusText alone.
  openSession();
  write(heading, word(Words::Construction));
  // Reads kCellKinds with the index of kKinds, so the two must keep their kinds in the same order.
  for (size_t k = 0; k < kKinds.size(); ++k) write(kindLabels[k], word(battlefield::kCellKinds[k].word));
  write(undoLabel, word(Words::Undo));
  write(redoLabel, word(Words::Redo));
  write(saveLabel, word(Words::Save));
  write(playLabel, word(Words::Play));
  write(shareLabel, word(Words::Share));
  write(pasteLabel, word(Words::Paste));
  HideCode();
  // A file has no slots to turn through: its name stands there instead.
  if (eng::Object* o = slotChooser.get())
    for (const char* arrow : {"Prev", "Next"})
      if (eng::Object* b = o->findChild(arrow)) b->setActive(!editingFile());
  refresh();
}

void EditorControl::openSession() {
  // Back from a try, or opened on a file or a slot; otherwise a new drawing in the first
  // free slot.
  if (auto kept = EditorDraft::take(engine())) {
    session_ = std::move(*kept);
  } else {
    session_ = {};
    const int free = CustomStages(engine().system().dataDir).firstFree();
    // firstFree() gives 0 when all slots are taken, and the session then stands on slot 1.
    session_.slot = free > 0 ? free : 1;
  }
  // The try is over: the real stages are played as they are again, and the battle's way back
  // ended here, not in the menu, so the menu opens as it would have without the try.
  if (Settings* s = Settings::control) {
    s->trial.reset();
    s->IsFromGame = false;
  }
  // The code after this counts on these ranges: changeSlot on a slot from 1 to 10, SelectKind's
  // choice on an index of kKinds, and the painting on a cursor inside the grid.
  session_.slot = std::clamp(session_.slot, 1, CustomStages::kSlots);
  session_.roster = std::clamp<int32_t>(session_.roster, 1, kRosters);
  session_.kind = std::clamp(session_.kind, 0, static_cast<int>(kKinds.size()) - 1);
  session_.cursorC = std::clamp(session_.cursorC, 0, N - 1);
  session_.cursorR = std::clamp(session_.cursorR, 0, N - 1);
  // The roster as last saved or loaded travels with the draft, so a roster changed before a try
  // still differs from it afterwards. Reading from disk below sets it anew.
  savedRoster_ = session_.savedRoster;
  if (session_.readFromDisk) readFromDisk();
}

// Replaces the drawing with what the file or slot holds. The flag is cleared first, so that a
// draft left later by Play comes back with its drawing instead of being read over from disk.
void EditorControl::readFromDisk() {
  session_.readFromDisk = false;
  session_.grid = EditorGrid();
  // Set here for the early returns, and again below once a loaded map may have brought its own
  // roster.
  savedRoster_ = session_.roster;
  sayNothing();
  if (editingFile()) {
    std::error_code ec;
    // With an error code the test does not throw; a path that cannot be looked up counts as a new
    // file.
    if (!std::filesystem::exists(session_.file, ec)) return;  // a new file: saving makes it
    const StageFile f = StageFile::read(session_.file);
    if (!f.ok) {
      engine().log().warning("construction: " + f.why + "; a new drawing instead");
      say(Words::DamagedFile);
      return;
    }
    session_.grid.load(f.rows);
    // A roster of 0 means that the file names none, and the session's stays.
    if (f.roster > 0) session_.roster = f.roster;
    savedRoster_ = session_.roster;
    return;
  }
  const CustomStages::Entry e = CustomStages(engine().system().dataDir).read(session_.slot);
  if (e.state == CustomStages::State::Damaged) {
    engine().log().warning("construction: custom stage " + std::to_string(session_.slot) + ": " + e.why);
    say(Words::DamagedFile);
  } else if (e.state != CustomStages::State::Empty) {
    // Loads an Unplayable map as well as a Ready one, so that a map failing a check can be mended
    // here.
    session_.grid.load(e.rows);
    session_.roster = e.roster;
  }
  savedRoster_ = session_.roster;
}

// The stage number that the map's picture belongs to, or -1 when a file is not a picture.
// findings() then leaves out the warning about what the picture loses.
int EditorControl::pictureStage() const {
  if (!editingFile()) return session_.slot;
  return StageFile::kindOf(session_.file) == StageFile::Kind::Picture ? StageFile::pictureStage(session_.file)
                                                                       : -1;  // no picture kept
}

// Gives each word once, in the order the problems were found: two blocked enemy spots make one
// SpawnBlocked line. The picture's warning comes last and does not keep the map from being played.
std::vector<int32_t> EditorControl::findings() const {
  std::vector<int32_t> out;
  for (const battlefield::MapProblem& p : check_.found) {
    const int32_t w = findingWord(p);
    if (std::find(out.begin(), out.end(), w) == out.end()) out.push_back(w);
  }
  if (const int stage = pictureStage(); stage >= 0)
    if (const char lost = StageFile::lostInPicture(grid().rows(), stage))
      out.push_back(lost == 'i' ? Words::IceAsSteel : Words::SteelAsIce);
  return out;
}

// Brings the whole screen in line with the session. The check runs first, since the marks, the
// lines and the play button are all taken from check_. The status line is not touched, so a caller
// may speak before or after this call.
void EditorControl::refresh() {
  // The shown code is the drawing's as it was: a change puts the field back.
  HideCode();
  check_ = battlefield::checkMap(grid().rowList());
  marks_.fill(false);
  for (const battlefield::MapProblem& p : check_.found) {
    // The problem's cell is the upper left one of its spot. For column 24 of row 0 the marks are
    // 24 and 25, then 50 and 51 a row further down.
    if (p.rule == battlefield::MapRule::NoWayToBase) {
      // The whole spot that has no way out.
      for (int dr = 0; dr < 2; ++dr)
        for (int dc = 0; dc < 2; ++dc) marks_[static_cast<size_t>((p.r + dr) * N + p.c + dc)] = true;
    } else if (EditorGrid::inside(p.c, p.r)) {
      // Row by row: column 3 of row 2 is mark 2 * 26 + 3 = 55. A problem outside the grid gets no
      // mark but keeps its line of text.
      marks_[static_cast<size_t>(p.r * N + p.c)] = true;
    }
  }
  std::vector<int32_t> lines;
  if (check_.playable()) lines.push_back(Words::ReadyToPlay);
  for (const int32_t w : findings()) lines.push_back(w);
  // Runs over the lines on the screen, not the findings: spare lines are emptied of their old
  // text, and findings beyond the last line are not shown.
  for (size_t i = 0; i < checkLines.size(); ++i) {
    write(checkLines[i], i < lines.size() ? word(lines[i]) : "");
    // Green for the good news, gold for the picture's warning, red for what stops a try.
    const int32_t w = i < lines.size() ? lines[i] : 0;
    if (eng::Text* t = checkLines[i].get())
      t->colour = w == Words::ReadyToPlay                          ? eng::Color{0.55f, 0.9f, 0.45f, 1}
                  : w == Words::IceAsSteel || w == Words::SteelAsIce ? eng::Color{1, 0.82f, 0.3f, 1}
                                                                    : eng::Color{1, 0.42f, 0.36f, 1};
  }
  write(slotText, editingFile() ? session_.file.filename().string() : "#" + std::to_string(session_.slot));
  write(rosterText, word(Words::Enemies) + " " + std::to_string(session_.roster));
  // The chosen kind's button is gold, the others dark with light captions.
  for (size_t k = 0; k < kindButtons.size(); ++k) {
    const bool chosen = static_cast<int>(k) == session_.kind;
    if (eng::Object* o = kindButtons[k].get())
      if (auto* img = o->get<eng::ImageWidget>())
        img->tint = chosen ? eng::Color{1, 1, 1, 1} : eng::Color{0.3f, 0.32f, 0.4f, 1};
    if (eng::Text* t = kindLabels[k].get())
      t->colour = chosen ? eng::Color{0.2f, 0.1f, 0.02f, 1} : eng::Color{0.95f, 0.93f, 0.88f, 1};
  }
  enable(undoButton, grid().canUndo());
  enable(redoButton, grid().canRedo());
  // Grey but still pressable when the map fails a check, because Play() then answers with
  // MendToPlay.
  enable(playButton, check_.playable(), true);
}

void EditorControl::say(int32_t words) { write(statusText, word(words)); }
void EditorControl::sayNothing() { write(statusText, ""); }

// Lets an action that loses the drawing go on if nothing is unsaved or if it was just refused
// under the same name. With unsaved work the first PrevSlot only warns and the second one goes; a
// NextSlot in between warns again. Painting or saving clears armed_, so the next attempt has to be
// confirmed anew.
bool EditorControl::mayDrop(const char* action) {
  if (!unsaved() || armed_ == action) {
    armed_.clear();
    return true;
  }
  armed_ = action;
  say(Words::NotSaved);
  deny();
  return false;
}

void EditorControl::update() {
  eng::Input& in = engine().input();
  if (in.keyDown("Z")) Undo();
  if (in.keyDown("Y")) Redo();
  for (int k = 0; k < static_cast<int>(kKinds.size()); ++k)
    if (in.keyDown(std::to_string(k + 1))) SelectKind(k);

  const auto* widgets = engine().system<eng::WidgetSystem>();
  eng::Object* focus = widgets ? const_cast<eng::WidgetSystem*>(widgets)->focused() : nullptr;
  const bool onBoard = focus && focus == board.get();
  const bool paintHeld = in.held(eng::Button::Fire) || in.held(eng::Button::Confirm);
  // Needs a fresh press on the board: a button already held when the focus arrives does not paint.
  // During a touch no second stroke is opened.
  if (onBoard && (in.pressed(eng::Button::Fire) || in.pressed(eng::Button::Confirm)) && !touching_) {
    painting_ = true;
    session_.grid.beginStroke();
    paintAtCursor();
  }
  // The stroke ends when the button is let go or the focus leaves the board. It is closed before
  // refresh(), which asks the grid what can be undone.
  if (painting_ && (!paintHeld || !onBoard)) {
    painting_ = false;
    session_.grid.endStroke();
    refresh();
  }

  // A direction held on the board goes on moving the cursor; the first step was the focus's.
  struct Way {
    eng::Button b;
    int dc, dr;
  };
  static constexpr Way kWays[] = {
      {eng::Button::Up, 0, -1}, {eng::Button::Down, 0, 1}, {eng::Button::Left, -1, 0}, {eng::Button::Right, 1, 0}};
  // The last match in the table wins, so Up and Right held together move right. The repeat goes in
  // one direction at a time.
  const Way* held = nullptr;
  for (const Way& w : kWays)
    if (in.held(w.b)) held = &w;
  if (!onBoard || !held) {
    // Both timers start over, so the next hold waits the full delay again.
    held_ = repeat_ = 0;
    return;
  }
  // Unscaled time keeps the repeat's pace independent of the game's time scale.
  const float dt = engine().time().unscaledFrameDuration;
  held_ += dt;
  if (held_ < kRepeatDelay) return;
  // repeat_ is 0 when the delay has passed, so the first repeated step comes at once and the later
  // ones kRepeatStep apart, at most one a frame.
  repeat_ -= dt;
  if (repeat_ > 0) return;
  repeat_ = kRepeatStep;
  moveCursor(held->dc, held->dr);
}

// Painting a cell with the kind it already has changes nothing, and then the check, the status
// line and a pending confirmation are left as they are.
void EditorControl::paintAtCursor() {
  if (session_.grid.paint(session_.cursorC, session_.cursorR, kind())) {
    armed_.clear();
    sayNothing();
    refresh();
  }
}

// Refuses a step out of the field and leaves the cursor where it was: right from column 25 would
// be 26. With the paint button held the new cell is painted too, so moving draws a line.
bool EditorControl::moveCursor(int dc, int dr) {
  const int c = session_.cursorC + dc, r = session_.cursorR + dr;
  if (!EditorGrid::inside(c, r)) return false;
  session_.cursorC = c;
  session_.cursorR = r;
  if (painting_) paintAtCursor();
  return true;
}

void EditorControl::touchDown(int c, int r) {
  // A touch takes over from a held button. That stroke is closed first, so that beginStroke below
  // does not open one inside another.
  if (painting_) {
    painting_ = false;
    session_.grid.endStroke();
  }
  touching_ = true;
  session_.cursorC = c;
  session_.cursorR = r;
  lastC_ = c;
  lastR_ = r;
  session_.grid.beginStroke();
  paintAtCursor();
}

void EditorControl::touchMove(int c, int r) {
  // Contacts within the same cell stop here, before any painting or checking.
  if (!touching_ || (c == lastC_ && r == lastR_)) return;
  // Joins the last cell to this one, so a quick finger reported at column 3 and next at column 9
  // leaves no gap between them.
  const bool changed = session_.grid.paintLine(lastC_, lastR_, c, r, kind());
  lastC_ = c;
  lastR_ = r;
  session_.cursorC = c;
  session_.cursorR = r;
  if (changed) {
    armed_.clear();
    sayNothing();
    refresh();
  }
}

// Returns at once when no touch is open, which lets the commands below call it first. They then
// work on a drawing whose touch stroke is closed.
void EditorControl::touchUp() {
  if (!touching_) return;
  touching_ = false;
  session_.grid.endStroke();
  refresh();
}

void EditorControl::SelectKind(int32_t index) {
  // The index comes in by message and later picks a kind and its button, so one outside kKinds is
  // dropped.
  if (index < 0 || index >= static_cast<int32_t>(kKinds.size())) return;
  session_.kind = index;
  refresh();
}

void EditorControl::Undo() {
  touchUp();
  if (session_.grid.undo()) {
    // note() belongs to the step just undone, so it is read after undo(); 0 means that the step
    // changed no roster. Undoing a paste that went from roster 2 to 5 brings 2 back.
    if (const int32_t roster = session_.grid.note()) session_.roster = roster;
    sayNothing();
    refresh();
  }
}

void EditorControl::Redo() {
  touchUp();
  if (session_.grid.redo()) {
    // The same note read forwards: redoing that paste sets roster 5 again.
    if (const int32_t roster = session_.grid.note()) session_.roster = roster;
    sayNothing();
    refresh();
  }
}

// Saves a map that fails the check as well; only Play asks for a playable one.
void EditorControl::Save() {
  touchUp();
  armed_.clear();
  const Rows& rows = grid().rows();
  // A file is written from the rows alone, while a slot keeps the roster too.
  const std::string why = editingFile() ? StageFile::write(session_.file, rows)
                                        : CustomStages(engine().system().dataDir).save(session_.slot, rows, session_.roster);
  if (!why.empty()) {
    engine().log().error("construction: " + why);
    say(Words::SaveFailed);
    deny();
    return;
  }
  engine().log().info("construction: saved " +
                      (editingFile() ? session_.file.string() : CustomStages(engine().system().dataDir).textPath(session_.slot).string()));
  // Reached only after a successful write. The grid and the roster are marked together, as both
  // can hold unsaved changes; after a failure they still count as unsaved.
  session_.grid.markSaved();
  savedRoster_ = session_.roster;
  click();
  say(Words::Saved);
}

void EditorControl::Play() {
  touchUp();
  armed_.clear();
  Settings* s = Settings::control;
  // check_ is up to date here, since refresh() runs after each change to the drawing.
  if (!s || !check_.playable()) {
    say(Words::MendToPlay);
    deny();
    return;
  }
  click();
  Settings::Trial trial;
  trial.rows = grid().rowList();
  trial.roster = session_.roster;
  trial.returnScene = "Editor";
  trial.label = editingFile() ? "#" : "#" + std::to_string(session_.slot);
  // Slot 0 stands for a file. The stage selection opens its custom page only for a slot above 0.
  trial.slot = editingFile() ? 0 : session_.slot;
  s->trial = std::move(trial);
  // A try of the stage being drawn is the builder's own, whatever the last battle was.
  s->Players = 1;
  // savedRoster_ lives outside the session and is copied in just before the draft is left. The
  // draft must be there before the scene changes; unsaved work survives the try this way.
  session_.savedRoster = savedRoster_;
  EditorDraft::leave(engine(), session_);
  engine().loadScene("Main");
}

void EditorControl::changeSlot(int step) {
  touchUp();
  // Each direction has its own name, so a warning given for one does not let the other through.
  if (!mayDrop(step < 0 ? "PrevSlot" : "NextSlot")) return;
  // Counts from 0 and adds kSlots so that the remainder is never taken of a negative number. Back
  // from slot 1: (0 - 1 + 10) % 10 + 1 = 10; on from slot 10: (9 + 1 + 10) % 10 + 1 = 1.
  session_.slot = (session_.slot - 1 + step + CustomStages::kSlots) % CustomStages::kSlots + 1;
  click();
  readFromDisk();
  refresh();
}

void EditorControl::PrevSlot() { changeSlot(-1); }
void EditorControl::NextSlot() { changeSlot(1); }

void EditorControl::PrevRoster() {
  // Goes round from 1 to kRosters. savedRoster_ stays as it was until a save or a load.
  session_.roster = session_.roster <= 1 ? kRosters : session_.roster - 1;
  refresh();
}

void EditorControl::NextRoster() {
  session_.roster = session_.roster >= kRosters ? 1 : session_.roster + 1;
  refresh();
}

// Asks the panel itself, so there is no second flag to keep in step with HideCode().
bool EditorControl::codeShown() const {
  const eng::Object* o = codePanel.get();
  return o && o->activeSelf();
}

void EditorControl::HideCode() {
  if (eng::Object* o = codePanel.get()) o->setActive(false);
}

// Breaks the code for the panel only: 70 characters become lines of 32, 32 and 6. The break goes
// before each piece but the first, so none trails at the end.
std::string EditorControl::codeLines(const std::string& code) {
  constexpr size_t kLine = 32;
  std::string out;
  for (size_t i = 0; i < code.size(); i += kLine) {
    if (i) out += '\n';
    out += code.substr(i, kLine);
  }
  return out;
}

void EditorControl::Share() {
  touchUp();
  armed_.clear();
  // A second press puts the shown code away again.
  if (codeShown()) {
    HideCode();
    sayNothing();
    return;
  }
  click();
  // A file's code carries roster 0, and Paste keeps the session's own roster for it.
  const std::string code = battlefield::StageCode::encode(grid().rows(), editingFile() ? 0 : session_.roster);
  write(codeText, codeLines(code));
  if (eng::Object* o = codePanel.get()) o->setActive(true);
  eng::Clipboard* clip = engine().services().clipboard.get();
  // The clipboard gets the code unbroken, without the panel's line ends.
  const bool copied = clip && clip->setText(code);
  engine().log().info("construction: stage code " + code);
  // The code counts as copied only if the text was taken and the clipboard is a shared one;
  // otherwise the player is pointed to the code on the panel.
  say(copied && clip->shared() ? Words::CodeCopied : Words::CodeShown);
}

void EditorControl::Paste() {
  touchUp();
  armed_.clear();
  HideCode();
  eng::Clipboard* clip = engine().services().clipboard.get();
  std::string text = clip ? clip->text() : std::string();
  // A link to the game carries the code after "map=".
  if (const size_t at = text.find("map="); at != std::string::npos) {
    // Skips the four characters of "map=" and stops at the next part of the link: "map=ABC&x=1"
    // leaves "ABC". With no such mark the rest is kept whole.
    text = text.substr(at + 4);
    text = text.substr(0, text.find_first_of("&#"));
  }
  const size_t first = text.find_first_not_of(" \t\r\n");
  // Blank text is caught first, as substr from npos would throw. For a space, "AB" and a line end,
  // first is 1 and the last is 2, which makes a length of 2.
  text = first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
  if (text.empty()) {
    say(Words::NothingToPaste);
    deny();
    return;
  }
  const battlefield::StageCode::Decoded code = battlefield::StageCode::decode(text);
  // A refused text leaves the drawing and the roster untouched.
  if (!code.ok) {
    engine().log().warning("construction: pasted text refused: " + code.why);
    say(Words::NotAStageCode);
    deny();
    return;
  }
  const int32_t roster = code.roster > 0 ? std::clamp<int32_t>(code.roster, 1, kRosters) : session_.roster;
  // Hands over the roster before and after, so that Undo and Redo can set it along with the map.
  // It must run before session_.roster changes, or the old value would be lost.
  session_.grid.replace(code.rows, session_.roster, roster);
  session_.roster = roster;
  click();
  refresh();
  say(Words::Pasted);
}

// Leaves no draft behind, so unsaved work ends here; that is why it has to pass mayDrop first.
void EditorControl::Back() {
  touchUp();
  if (!mayDrop("Back")) return;
  click();
  engine().loadScene("Start");
}

}  // namespace editor
