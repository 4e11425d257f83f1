#include "replay/ReplaysPage.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/ButtonWidget.h"
#include "engine/ui/MetricLayout.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "foundations/Settings.h"
#include "foundations/Wording.h"
#include "replay/BrowserFiles.h"
#include "replay/GameVersion.h"
#include "replay/Replays.h"
#include "frontend/MenuKit.h"

namespace replay {

namespace {

constexpr int kColumns = 4;
constexpr eng::Vec2 kEntry{400, 64};
constexpr float kGap = 12;

std::string word(int32_t index) {
  const Settings* s = Settings::control;
  return s ? std::string(s->getWording(index)) : std::string();
}

}  // namespace

void ReplaysPage::declareMessages(eng::Messages<ReplaysPage>& m) {
  m.on("open", &ReplaysPage::open)
      .on("close", &ReplaysPage::close)
      .on("watch", &ReplaysPage::watch)
      .on("download", &ReplaysPage::download);
}

void ReplaysPage::build(eng::Engine& e, eng::Object& level, eng::Object& clicks, float width) {
  const Replays* replays = Replays::find(e);
  const KeptReplays* kept = replays ? replays->kept() : nullptr;
  if (!kept || !level.parent()) return;
  const std::vector<KeptReplays::Kept> list = kept->list();

  // Left of the heading, mirroring its arrow, placed by the screens' rule in millimetres as
  // the arrow is. It carries the page's component, as the page itself stays hidden until opened.
  eng::Object& opener = menukit::button(e, "ToReplays", level, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {240, 96}, 36);
  auto& place = opener.add<eng::MetricLayout>();
  place.anchor = {0.5f, 1};
  place.pivot = {0.5f, 0.5f};
  place.at = {-420, -80};
  place.size = {240, 96};
  place.portraitAt = {0, -80};  // upright, the heading takes the row: between Back and the count
  opener.get<eng::ButtonWidget>()->onClick = {menukit::click(clicks), {opener.ref(), "open", {}}};
  auto& p = opener.add<ReplaysPage>();
  p.level_ = level;
  const auto caption = [&](eng::Object& o, int32_t w, std::string after = {}) {
    p.captions_.push_back({o.findChild("Caption")->get<eng::Text>(), w, std::move(after)});
  };
  caption(opener, Words::Replays);

  eng::Object& page = menukit::screen(e, "ReplaysPage", *level.parent());
  page.add<eng::Panel>().colour = menukit::kNight;
  p.page_ = page;
  eng::Object& heading =
      menukit::widget(e, "Heading", page, {0.5f, 1}, {0.5f, 0.5f}, {0, -menukit::kTopRow}, {440, 64});
  p.captions_.push_back({&menukit::text(heading, 64, menukit::kGold), Words::Replays, {}});
  eng::Object& back = menukit::button(e, "Back", page, {0, 1}, {0, 0.5f}, {40, -menukit::kTopRow}, {128, 128}, &clicks,
                                      opener, "close", 96, "\u2b05");
  const eng::Vec2 size{kColumns * kEntry.x + (kColumns - 1) * kGap, 10 * kEntry.y + 9 * kGap};
  eng::Object& board = menukit::widget(e, "List", page, {0.5f, 1}, {0.5f, 1}, {0, -260}, size);
  const float k = std::min(1.0f, (width - 80) / size.x);
  board.get<eng::RectLayout>()->scale = {k, k, 1};
  eng::Object* first = nullptr;
  for (size_t i = 0; i < list.size() && i < 40; ++i) {
    const KeptReplays::Kept& entry = list[i];
    const int32_t score = KeptReplays::scoreOf(entry.summary);
    const auto column = static_cast<float>(i % kColumns), row = static_cast<float>(i / kColumns);
    eng::Object& b = menukit::button(e, "Entry (" + std::to_string(i) + ")", board, {0, 1}, {0, 1},
                                     {column * (kEntry.x + kGap), -row * (kEntry.y + kGap)}, kEntry, &clicks, opener,
                                     "watch", 32, "", static_cast<int32_t>(i));
    // "LAST BATTLE  2500", "STAGE 7  4100"
    if (entry.stage == 0) caption(b, Words::LastBattle, "  " + std::to_string(score));
    else caption(b, 6, " " + std::to_string(entry.stage) + "  " + std::to_string(score));
    if (!first) first = &b;
    p.files.push_back(entry.file);
  }
  if (browser::available()) {
    // Upper right, clear of the menu's banner along the bottom: the last battle out as a
    // file, a file in; why a file was refused under them.
    const eng::Vec2 corner{1, 1}, right{1, 0.5f};
    caption(menukit::button(e, "Download", page, corner, right, {-320, -menukit::kTopRow}, {260, 96}, &clicks, opener,
                            "download", 36),
            Words::Download);
    eng::Object& openFile = menukit::button(e, "OpenFile", page, corner, right, {-40, -menukit::kTopRow}, {260, 96}, 36);
    openFile.get<eng::ButtonWidget>()->onClick = {menukit::click(clicks)};
    caption(openFile, Words::OpenFile);
    p.openButton_ = openFile;
    eng::Object& note = menukit::widget(e, "Note", page, {0.5f, 1}, {0.5f, 0.5f}, {0, -222}, {1600, 48});
    p.note_ = &menukit::text(note, 32, menukit::kRed);
  }
  menukit::focusScope(page, first ? first : &back).onBack = {{opener.ref(), "close", {}}};
  page.setActive(false);
}

void ReplaysPage::start() {
  for (const Caption& c : captions_)
    if (eng::Text* t = c.text.get()) t->setText(word(c.word) + c.after);
}

void ReplaysPage::open() {
  if (eng::Object* page = page_.get()) page->setActive(true);
  if (eng::Object* l = level_.get()) l->setActive(false);
  if (eng::Text* t = note_.get()) t->setText("");
  if (const eng::Object* b = openButton_.get())
    if (const auto* layout = b->get<eng::RectLayout>()) {
      const eng::Rect r = layout->pixelRect();
      const eng::ObjectRef self = object().ref();
      browser::armPicker(r.x, r.y, r.w, r.h, "/tmp/opened.replay", [self] {
        if (eng::Object* o = self.get())
          if (auto* page = o->get<ReplaysPage>()) page->play("/tmp/opened.replay");
      });
    }
}

void ReplaysPage::close() {
  browser::disarmPicker();
  if (eng::Object* l = level_.get()) l->setActive(true);
  if (eng::Object* page = page_.get()) page->setActive(false);
}

void ReplaysPage::onDestroy() { browser::disarmPicker(); }

void ReplaysPage::watch(int32_t entry) {
  if (entry >= 0 && static_cast<size_t>(entry) < files.size()) play(files[static_cast<size_t>(entry)].string());
}

void ReplaysPage::play(const std::string& path) {
  Replays* replays = Replays::find(engine());
  if (!replays) return;
  ReplayRead read = ReplayFile::load(path);
  std::string why = read.why;
  if (read.file && !playsTheSame(read.file->version))
    why = "recorded by version " + read.file->version + " of the game, which plays otherwise than this one (" +
          std::string(kGameVersion) + ")";
  else if (read.file && read.file->battles.empty())
    why = "the replay holds no battle";
  if (!why.empty()) {
    engine().log().warning("replays: " + why);
    if (eng::Text* t = note_.get()) t->setText(why);
    return;
  }
  replays->play(std::move(*read.file), false);
  engine().loadScene("Main");
}

void ReplaysPage::download() {
  const Replays* replays = Replays::find(engine());
  const KeptReplays* kept = replays ? replays->kept() : nullptr;
  if (!kept || !std::filesystem::exists(kept->lastFile())) return;
  browser::download(kept->lastFile().string(), "brastovel-last-battle.replay");
}

}  // namespace replay
