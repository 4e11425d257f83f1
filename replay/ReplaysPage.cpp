/*
 * Adds a page of kept replays to the stage selection and starts the one chosen. build() makes the
 * page and numbers its entries; a click hands the number to watch(), and a file picked in the
 * browser joins the same path at play(). There the file is loaded and checked, then given to
 * Replays before the battle scene is loaded, or refused through tell(). The picker is armed only
 * while the page is open.
 */
#include "replay/ReplaysPage.h"

#include <sstream>
#include <string>

#include "editor/CustomPage.h"
#include "engine/core/Engine.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ButtonWidget.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "foundations/Settings.h"
#include "foundations/Wording.h"
#include "frontend/StartControl.h"
#include "replay/BrowserFiles.h"
#include "replay/GameVersion.h"
#include "replay/Replays.h"

namespace replay {

namespace {

// Letters a line of the note holds, sideways and upright (its box in Replays.json).
constexpr size_t kNoteColumns = 96, kUprightNoteColumns = 48;

// A negative index gives an empty word, which the score captions rely on; so does a missing
// settings record.
std::string word(int32_t index) {
  const Settings* s = Settings::control;
  return s && index >= 0 ? std::string(s->getWording(index)) : std::string();
}

}  // namespace

void ReplaysPage::declareFields(eng::Fields<ReplaysPage>& f) {
  f.on("level", &ReplaysPage::level).on("list", &ReplaysPage::list).on("note", &ReplaysPage::note).on("openFile", &ReplaysPage::openFile);
}

void ReplaysPage::declareMessages(eng::Messages<ReplaysPage>& m) {
  m.on("open", &ReplaysPage::open)
      .on("close", &ReplaysPage::close)
      .on("watch", &ReplaysPage::watch)
      .on("download", &ReplaysPage::download);
}

void ReplaysPage::build(eng::Engine& e, eng::Object& canvas) {
  const Replays* replays = Replays::find(e);
  const KeptReplays* kept = replays ? replays->kept() : nullptr;
  eng::Object* stages = canvas.findChild("CanvasLevel");
  if (!kept || !stages) return;
  eng::SceneFile::load(e, kFile, &canvas);
  eng::Object* page = canvas.findChild("ReplaysPage");
  auto* p = page ? page->get<ReplaysPage>() : nullptr;
  eng::Object* board = p ? p->list.get() : nullptr;
  if (!board) return;  // the file's fault is in the log
  page->setActive(false);
  // After the page: the button names it.
  eng::SceneFile::makeFrom(e, kFile, "ToReplays", {"ToReplays"}, *stages);
  if (auto* pages = stages->get<editor::CustomPage>())
    if (eng::Object* opener = stages->findChild("ToReplays")) pages->withStages.push_back(opener->ref());

  std::vector<KeptReplays::Kept> entries = kept->list();
  if (entries.size() > kMostEntries) entries.resize(kMostEntries);
  std::vector<std::string> names;
  for (size_t i = 0; i < entries.size(); ++i) names.push_back("Entry (" + std::to_string(i) + ")");
  eng::SceneFile::makeFrom(e, kFile, "Entry", names, *board);
  for (size_t i = 0; i < entries.size(); ++i) {
    eng::Object* b = board->findChild(names[i]);
    if (!b) continue;
    // Each entry says which one it is; its words wait for the settings record.
    if (auto* button = b->get<eng::ButtonWidget>(); button && !button->onClick.empty())
      button->onClick.back().arg = static_cast<int32_t>(i);
    const KeptReplays::Kept& entry = entries[i];
    // Stage 0 stands for the last battle and gets no number; stage 7 gets the word for a stage and
    // " 7" after it.
    if (eng::Object* name = b->findChild("Caption"))
      p->captions_.push_back({name->get<eng::Text>(), entry.stage == 0 ? Words::LastBattle : Words::Stage,
                              entry.stage == 0 ? std::string() : " " + std::to_string(entry.stage)});
    if (eng::Object* score = b->findChild("Score"))
      p->captions_.push_back({score->get<eng::Text>(), -1, std::to_string(KeptReplays::scoreOf(entry.summary))});
    p->files.push_back(entry.file);
  }
  if (!entries.empty())
    if (auto* scope = page->get<eng::FocusScope>()) scope->first = board->findChild(names[0]);
  // The files in and out, and why one was refused, only where a page offers them.
  for (const char* name : {"Download", "OpenFile", "Note"})
    if (eng::Object* o = page->findChild(name)) o->setActive(browser::available());
}

void ReplaysPage::start() {
  for (const Caption& c : captions_)
    if (eng::Text* t = c.text.get()) t->setText(word(c.word) + c.after);
}

// Checked each frame, so a change in the lift while the page is open is followed; the layout is
// written only when the value differs.
void ReplaysPage::update() { liftOverBanner(); }

void ReplaysPage::liftOverBanner() {
  auto* layout = object().get<eng::RectLayout>();
  const float lift = StartControl::bannerLift(engine());
  if (layout && layout->offsetMin().y != lift) layout->setOffsetMin({layout->offsetMin().x, lift});
}

void ReplaysPage::open() {
  liftOverBanner();  // first: the file picker goes where the button is shown
  // Before the picker: activeInHierarchy() below is false for a button on a hidden page, and the
  // picker would not be armed.
  object().setActive(true);
  if (eng::Object* l = level.get()) l->setActive(false);
  if (eng::Text* t = note.get()) t->setText("");
  if (const eng::Object* b = openFile.get(); b && b->activeInHierarchy())
    if (const auto* layout = b->get<eng::RectLayout>()) {
      const eng::Rect r = layout->pixelRect();
      // The file may be picked after this page is gone. The reference then gives null and the pick
      // does nothing, where a captured this would dangle.
      const eng::ObjectRef self = object().ref();
      browser::armPicker(r.x, r.y, r.w, r.h, "/tmp/opened.replay", [self] {
        if (eng::Object* o = self.get())
          if (auto* page = o->get<ReplaysPage>()) page->play("/tmp/opened.replay");
      });
    }
}

void ReplaysPage::close() {
  browser::disarmPicker();
  if (eng::Object* l = level.get()) l->setActive(true);
  object().setActive(false);
}

// Loading a scene removes the page without close(), as after play(), so the picker is disarmed
// here too.
void ReplaysPage::onDestroy() { browser::disarmPicker(); }

void ReplaysPage::watch(int32_t entry) {
  if (entry >= 0 && static_cast<size_t>(entry) < files.size()) play(files[static_cast<size_t>(entry)].string());
}

void ReplaysPage::play(const std::string& path) {
  Replays* replays = Replays::find(engine());
  if (!replays) return;
  ReplayRead read = ReplayFile::load(path);
  // Empty means the replay can play. The version is looked at before the battle count, so a file
  // from a version that plays otherwise is refused for that even if it holds nothing.
  std::string why = read.why;
  if (read.file && !playsTheSame(read.file->version))
    why = "recorded by version " + read.file->version + " of the game, which plays otherwise than this one (" +
          std::string(kGameVersion) + ")";
  else if (read.file && read.file->battles.empty())
    why = "the replay holds no battle";
  if (!why.empty()) {
    tell(why);
    return;
  }
  // Set before the scene is loaded, so that begin() takes the replay when the battle is built.
  // False leads back to the stages at the end, not out of the game.
  replays->play(std::move(*read.file), false);
  engine().loadScene("Main");
}

void ReplaysPage::tell(const std::string& why) {
  engine().log().warning("replays: " + why);
  eng::Text* t = note.get();
  if (!t) return;
  const eng::Canvas canvas = eng::Canvas::of(engine());
  const size_t columns = canvas.width() < canvas.height() ? kUprightNoteColumns : kNoteColumns;
  std::string lines;
  size_t column = 0;
  std::istringstream words(why);
  for (std::string w; words >> w;) {
    // The 1 is the space before the word. With 48 columns and 45 used, a word of 2 still fits and
    // one of 3 starts a new line. A word longer than a line is put on one whole.
    if (column > 0 && column + 1 + w.size() > columns) {
      lines += '\n';
      column = 0;
    } else if (column > 0) {
      lines += ' ';
      ++column;
    }
    lines += w;
    column += w.size();
  }
  t->setText(lines);
}

void ReplaysPage::download() {
  const Replays* replays = Replays::find(engine());
  const KeptReplays* kept = replays ? replays->kept() : nullptr;
  // Does nothing until a last battle has been written.
  if (!kept || !std::filesystem::exists(kept->lastFile())) return;
  browser::download(kept->lastFile().string(), "brastovel-last-battle.replay");
}

}  // namespace replay
