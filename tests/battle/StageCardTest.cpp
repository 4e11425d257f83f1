// "STAGE N" over the field as each stage begins, in the device's language, gone after a
// moment; the battle does not wait for it.
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleScreen.h"
#include "battle/BattleScreenLayout.h"
#include "battle/GameControl.h"
#include "battle/StageCard.h"
#include "engine/anim/Animator.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"

using battletest::BattleScreen;
using battletest::emptyRows;

namespace {

constexpr int kSecond = 60;

TEST(StageCard, ShowsTheStageInEachLanguageForAMomentWhileTheBattleGoesOn) {
  struct Case {
    const char* language;
    const char* text;
    const char* next;
  };
  for (const Case c : {Case{"en", "STAGE 5", "STAGE 6"}, Case{"zh-CN", "关卡 5", "关卡 6"},
                       Case{"zh-TW", "關卡 5", "關卡 6"}}) {
    SCOPED_TRACE(c.language);
    BattleScreen battle;
    battle.language = c.language;
    battle.writeMap(5, emptyRows());
    battle.writeMap(6, emptyRows());
    battle.start(5);
    battle.frames(1);
    eng::Object& card = battle.object("Canvas/StageCard");
    ASSERT_TRUE(card.activeInHierarchy());
    EXPECT_EQ(battle.component<eng::Text>("Canvas/StageCard/Caption").text, c.text);
    // Over the field's middle.
    const auto rect = battle.component<eng::RectLayout>("Canvas/StageCard").anchoredPosition;
    const eng::Rect field = GameControl::control->screenLayout->layout().field;
    EXPECT_NEAR(rect.x, field.centre().x, 1);
    EXPECT_NEAR(rect.y, field.centre().y, 1);
    // The entries start at once: the first entry effect is already under way, and the
    // first tank comes while the card still shows.
    EXPECT_TRUE(battle.object("Battlefield/EnemySpawn").get<eng::Animator>()->getBool("spawn"));
    int frames = 1;
    for (; battle.object("Battlefield/Generated Enemies").children().empty() && frames < 3 * kSecond; ++frames)
      battle.frames(1);
    EXPECT_TRUE(card.activeInHierarchy()) << "the first tank entered at frame " << frames;
    battle.frames(static_cast<int>(1.4f * kSecond) - frames);
    EXPECT_TRUE(card.activeInHierarchy());
    battle.frames(static_cast<int>(0.2f * kSecond));
    EXPECT_FALSE(card.activeInHierarchy());

    // The next stage brings its own.
    battle.object("Battlefield/Eagle").send("LoadMap", true);
    battle.frames(1);
    EXPECT_TRUE(card.activeInHierarchy());
    EXPECT_EQ(battle.component<eng::Text>("Canvas/StageCard/Caption").text, c.next);
  }
}

}  // namespace
