/*
 * Supplies the offline service's banner and card as callables, so wording, language and stage are
 * worked out at each call, not when AdControl hands the content over. Both take the stage from the
 * settings record, and the card also reads the moment AdControl last noted. The callables keep a
 * reference to the engine, so it must outlive them.
 */
#include "ads/HouseAdverts.h"

#include <string>

#include "ads/AdControl.h"
#include "engine/core/Engine.h"
#include "foundations/Settings.h"
#include "foundations/Wording.h"

int32_t nextOpenStage() {
  const Settings* s = Settings::control;
  if (!s) return 1;
  // An entry of 0 is open but unfinished, above 0 completed, below 0 locked: {1, 1, 0, -1} returns
  // 3 from the loop, while {1, 1, -1} finds no 0 and falls back to 2.
  int32_t lastOpen = 1;
  for (size_t i = 0; i < s->levelCompleted.size(); ++i) {
    if (s->levelCompleted[i] == 0) return static_cast<int32_t>(i) + 1;
    if (s->levelCompleted[i] > 0) lastOpen = static_cast<int32_t>(i) + 1;
  }
  return lastOpen;
}

eng::HouseAdContent houseAdverts(eng::Engine& engine) {
  const auto words = [&engine](int32_t entry) {
    return std::string(WordingTable::game().text(wordingColumnFor(engine.system().language), entry));
  };
  eng::HouseAdContent content;
  content.cardScene = "AdvertCard";  // assets/scenes/AdvertCard.json: the card's look and places
  content.banner = [&engine, words] {
    const int32_t stage = nextOpenStage();
    eng::HouseAdvert a;
    a.picture = "PlayerL1Right0";
    a.caption = words(Words::PlayStage) + " " + std::to_string(stage);
    a.badge = words(Words::Advert);
    // The stage is captured by value, so a tap opens the one the caption named even if progress
    // has changed since.
    a.follow = [&engine, stage] {
      if (Settings* s = Settings::control) {
        s->Level = stage;
        engine.loadScene("Main");
      }
    };
    return a;
  };
  content.card = [words] {
    // After a cleared stage the stage that follows, after a lost or restarted one that stage
    // again, on the way to the menu the next open stage.
    const AdMoment at = AdControl::control ? AdControl::control->moment : AdMoment::StageCleared;
    const Settings* s = Settings::control;
    // Level is used as it stands, with nothing added after a cleared stage; a Level below 1 falls
    // back to the next open stage.
    const bool here = s && at != AdMoment::BackToMenu && s->Level >= 1;
    const int32_t stage = here ? s->Level : nextOpenStage();
    eng::HouseAdvert a;
    a.picture = "Stage" + std::to_string(stage);
    a.heading = words(at == AdMoment::StageCleared ? Words::NextStage
                      : at == AdMoment::BackToMenu ? Words::KeepPlaying
                                                   : Words::TryAgain);
    a.caption = words(Words::PlayStage) + " " + std::to_string(stage);
    a.badge = words(Words::Advert);
    a.close = words(Words::Close);
    return a;
  };
  return content;
}
