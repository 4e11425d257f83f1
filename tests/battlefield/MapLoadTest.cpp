/*
 * Runs a stage start on a battle scene and checks that the actors are reset first, the map text
 * then becomes cells, and the power-up and start sound come last. Tests write a map into a
 * temporary directory, start that stage and compare the field read back from the scene with the
 * rows they wrote. The inbox keeps messages in order of arrival, which shows the order of steps. A
 * parameterised suite repeats the start over odd and broken map texts, and the last test loads a
 * second stage into a running battle to see what a restart sweeps away.
 */
#include "battle/MapLoad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/GameControl.h"
#include "battlefield/BattleSceneSupport.h"
#include "battlefield/BattlefieldTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Body.h"
#include "engine/render/Renderer.h"
#include "scenes/Layers.h"

using battlefieldtest::Battle;
using battlefieldtest::filledRows;
using battlefieldtest::joinLines;

namespace {

// A field with every kind, the first row "o" + 24 "." + "Q".
std::vector<std::string> mixedRows() {
  std::vector<std::string> rows = filledRows('.');
  rows[0] = "o" + std::string(24, '.') + "Q";
  // Row 5 sets all five kinds side by side, so swapped neighbours would show. Each row written
  // here has to stay 26 characters long, because whole rows are compared with the field.
  rows[5] = "oQbiw.oQbiw.oQbiw.oQbiw.oQ";
  rows[12] = std::string(13, 'w') + std::string(13, 'b');
  rows[25] = "iiiiiiiiiiii..iiiiiiiiiiii";
  return rows;
}

class MapLoadTest : public ::testing::Test {
 protected:
  // Must be declared before battle: members are built in this order and destroyed in reverse, so
  // the directory exists for as long as the battle uses it.
  battlefieldtest::TempDir dir;
  Battle battle{dir.path()};
};

TEST_F(MapLoadTest, StageStartResetsInOrderThenBuildsThenResetsThePowerUpAndSounds) {
  battle.writeMap(3, joinLines(mixedRows()));
  battle.start(3);
  int cellCount = 0;
  // Counts what is not a dot: 2 in row 0, 22 in row 5, 26 in row 12 and 24 in row 25, 74 in all.
  for (const auto& row : mixedRows()) cellCount += static_cast<int>(26 - std::count(row.begin(), row.end(), '.'));
  const std::string cells = "@" + std::to_string(cellCount);
  // The number after @ tells how many cells stood when the message arrived. Zero on the first five
  // puts them before the build, and 74 on the last puts the power-up reset after it.
  EXPECT_EQ(battle.inbox(), (std::vector<std::string>{"Player:ResetPosition@0", "Player:SetShooting false@0",
                                                      "Player:SetShooting false@0", "Player:SetShield 6@0",
                                                      "EnemySpawn:Reset@0", "PowerUp:Reset" + cells}));
  EXPECT_EQ(battle.field(), mixedRows());
  EXPECT_TRUE(battle.inReadingOrder());
  EXPECT_EQ(battle.played(), std::vector<std::string>{"StageStart"});
  EXPECT_TRUE(battle.log().lines().empty()) << battle.log().lines().front();

  // The stage start also leaves the display as the game wants it.
  const eng::DisplaySettings d = battle.engine().system<eng::Renderer>()->displaySettings();
  EXPECT_EQ(d.targetFrameRate, 60);
  EXPECT_EQ(d.antiAliasing, 0);
  EXPECT_EQ(d.shadowCascades, 0);
  EXPECT_EQ(d.vSyncCount, 1);
  EXPECT_EQ(d.qualityLevel, 2);

  // Bushes draw over the tanks, ice under them.
  auto layerOf = [](const eng::Object& o) {
    // The layer of the first sprite drawn stands for the whole object; -1000 marks an object that
    // draws nothing.
    std::vector<eng::SpriteDraw> drawn;
    o.get<eng::Animator>()->collectSprites(drawn);
    return drawn.empty() ? -1000 : drawn.front().layer;
  };
  const int tank = layerOf(battle.object("Battlefield/Player"));
  for (const eng::Object* cell : battle.walls().children()) {
    if (cell->nameContains("Bush")) {
      EXPECT_GT(layerOf(*cell), tank);
    } else if (cell->nameContains("Ice")) {
      EXPECT_LT(layerOf(*cell), tank);
    }
  }

  // The spawner's question is answered through the box: one player.
  ArgsPointer<bool> multiplayer;
  // The receiver adds its answer to the boxed list, so a list holding exactly one false also
  // proves that the question was answered once.
  battle.eagle().send("GetMultiplayer", eng::box(multiplayer));
  EXPECT_EQ(multiplayer.Args(), std::vector<bool>{false});
}

TEST_F(MapLoadTest, CellsCoverTheirSquareAndStopWhatTheirKindStops) {
  // One cell of each kind in row 5, with room around each for a probe coming from below.
  std::vector<std::string> rows = filledRows('.');
  // The kinds stand at columns 2, 6, 10, 14 and 18, three empty cells apart, so a probe 0.9 wide
  // rising through one column can't brush the next cell.
  rows[5] = "..o...Q...b...i...w.......";
  battle.writeMap(1, joinLines(rows));
  battle.start(1);
  eng::Engine& e = battle.engine();

  // One entry for each cell in row 5, in the order o, Q, b, i, w. The last one differs in its two
  // flags: it stops a tank but lets a bullet over.
  struct Case {
    int column;
    bool stopsTanks, stopsBullets;
  };
  const Case cases[] = {{2, true, true}, {6, true, true}, {10, false, false}, {14, false, false}, {18, true, false}};

  // Climbs 0.1 on each fixed step by setting its own position, so only the physics can hold it
  // back. Trigger and collision contacts go into one list, so a touch counts whichever way it is
  // reported.
  struct Probe : eng::Behaviour<Probe> {
    std::vector<std::string> touched;
    void fixedUpdate() override {
      eng::Vec3 p = object().position();
      p.y += 0.1f;
      object().setPosition(p);
    }
    void onTriggerEnter(eng::Object& other) override { touched.push_back(other.name()); }
    void onCollisionEnter(eng::Object& other) override { touched.push_back(other.name()); }
  };
  // A cell stands at (c - 13, 12 - r) and covers the unit square up and to the right of it.
  const float cellBottom = 12 - 5;
  std::vector<Probe*> tanks, bullets;
  for (const Case& c : cases) {
    // The half unit centres the probe under its cell: column 2 covers x from -11 to -10, so the
    // probe rises at -10.5.
    const float x = static_cast<float>(c.column - 13) + 0.5f;
    eng::Object& tank = e.create("ProbeTank");
    tank.setPosition({x, cellBottom - 3, 0});
    auto& tb = tank.add<eng::Body>();
    tb.type = eng::BodyType::Dynamic;
    tb.category = layers::kTank;
    // Leaves tanks and bullets out, since both probes share a column and must meet nothing but the
    // cell. The complement is computed as an int, hence the cast back to 16 bits.
    tb.mask = static_cast<uint16_t>(~(layers::kTank | layers::kBullet));
    tb.addBox({0.9f, 0.9f});
    tanks.push_back(&tank.add<Probe>());
    eng::Object& bullet = e.create("ProbeBullet");
    // Starts at y 1, three below the tank. Eight units take it to 9, clear of a cell that spans 7
    // to 8.
    bullet.setPosition({x, cellBottom - 6, 0});
    auto& bb = bullet.add<eng::Body>();
    bb.type = eng::BodyType::Dynamic;
    bb.category = layers::kBullet;
    bb.mask = static_cast<uint16_t>(~(layers::kTank | layers::kBullet));
    bb.addBox({0.2f, 0.2f}, {}, true);
    bullets.push_back(&bullet.add<Probe>());
  }
  e.runFrames(80, 0.02);  // 8 units up: past the cell, unless it stops them

  for (size_t k = 0; k < std::size(cases); ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE("column " + std::to_string(c.column));
    const float y = tanks[k]->object().position().y;
    if (c.stopsTanks) {
      // The box is 0.9 high, so its centre rests 0.45 below the cell's lower edge: 7 - 0.45 =
      // 6.55. The probe goes on pushing for the remaining steps, yet only one contact may be
      // reported.
      EXPECT_NEAR(y, cellBottom - 0.45f, 0.02f);
      EXPECT_EQ(tanks[k]->touched.size(), 1u);
    } else {
      // An unhindered tank climbs from 4 to about 12, well over the limit of 9.
      EXPECT_GT(y, cellBottom + 2);
      EXPECT_TRUE(tanks[k]->touched.empty());
    }
    EXPECT_EQ(bullets[k]->touched.size(), c.stopsBullets ? 1u : 0u);
  }
}

struct MapCase {
  // Becomes part of the test's name, so it must be unique and hold only letters and digits.
  const char* name;
  std::string text;
  std::vector<std::string> field;
  // How many lines the whole stage start may log, not how many mistakes the text has.
  int logLines;
};

std::vector<MapCase> mapCases() {
  const std::vector<std::string> mixed = mixedRows();
  std::vector<std::string> longer = mixed;
  // Makes 30 columns and, with the next line, 31 rows. The surplus is expected to be dropped
  // without a log line.
  for (auto& r : longer) r += "oooo";
  for (int i = 0; i < 5; ++i) longer.push_back(std::string(26, 'Q'));

  std::vector<MapCase> cases;
  cases.push_back({"CrLfLineEnds", joinLines(mixed, "\r\n"), mixed, 0});
  // 26 lines of 27 characters with their line feeds make 702; taking 701 cuts just the last line
  // feed.
  cases.push_back({"NoLastLineFeed", joinLines(mixed).substr(0, 26 * 27 - 1), mixed, 0});
  cases.push_back({"MoreThan26LinesAndColumns", joinLines(longer), mixed, 0});
  cases.push_back({"OnlyEmptyCells", joinLines(filledRows('.')), filledRows('.'), 0});

  // Broken texts: what they get wrong stays empty, and one log line says so.
  std::vector<std::string> unknown = mixed;
  // Two of the three changed places were empty anyway, so only row 5 column 0 differs in the
  // expected field. The capital O there shows that case matters, and three mistakes still share
  // one log line.
  unknown[0][1] = 'x';
  unknown[5][0] = 'O';
  unknown[20][25] = '#';
  std::vector<std::string> unknownField = mixed;
  unknownField[5][0] = '.';
  cases.push_back({"UnknownCharacters", joinLines(unknown), unknownField, 1});

  std::vector<std::string> shortLines = mixed;
  // Row 5 keeps its first 9 cells and gets 17 empty ones. Row 12 becomes a blank line, which must
  // still count as a row, or everything below it would move up.
  shortLines[5].resize(9);
  shortLines[12].clear();
  std::vector<std::string> shortField = mixed;
  shortField[5] = mixed[5].substr(0, 9) + std::string(17, '.');
  shortField[12] = std::string(26, '.');
  cases.push_back({"ShortLines", joinLines(shortLines), shortField, 1});

  std::vector<std::string> fewField = mixed;
  for (int r = 6; r < 26; ++r) fewField[r] = std::string(26, '.');
  cases.push_back({"FewerThan26Lines", joinLines({mixed.begin(), mixed.begin() + 6}), fewField, 1});
  return cases;
}

class MapTextCases : public MapLoadTest, public ::testing::WithParamInterface<MapCase> {};

TEST_P(MapTextCases, BuildTheirFieldAndTheStageStartRunsToItsEnd) {
  const MapCase& c = GetParam();
  battle.writeMap(7, c.text);
  battle.start(7);
  EXPECT_EQ(battle.field(), c.field);
  EXPECT_TRUE(battle.inReadingOrder());
  EXPECT_EQ(static_cast<int>(battle.log().lines().size()), c.logLines);
  // Compares only the start of the message, because the cell count at its end differs from case to
  // case.
  EXPECT_EQ(battle.inbox().back().rfind("PowerUp:Reset", 0), 0u);
  EXPECT_EQ(battle.played(), std::vector<std::string>{"StageStart"});
}

INSTANTIATE_TEST_SUITE_P(MapLoad, MapTextCases, ::testing::ValuesIn(mapCases()),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(MapLoadTest, UnknownCharactersAreNamedWithRowAndColumnInOneLine) {
  std::vector<std::string> rows = mixedRows();
  // Both places are reported with indexes counted from 0, exactly as they are written here.
  rows[0][1] = 'x';
  rows[20][25] = '#';
  battle.writeMap(2, joinLines(rows));
  battle.start(2);
  ASSERT_EQ(battle.log().lines().size(), 1u);
  const std::string& line = battle.log().lines()[0];
  for (const char* part : {"map2", "'x' at row 0 column 1", "'#' at row 20 column 25"})
    EXPECT_NE(line.find(part), std::string::npos) << line;
}

TEST_F(MapLoadTest, NoMapTextGivesAnEmptyFieldAndTheRestOfTheStageStart) {
  // Stage 37 was never written to the directory, so the load finds no text and has to carry on
  // with an empty field.
  battle.start(37);
  EXPECT_EQ(battle.field(), filledRows('.'));
  ASSERT_EQ(battle.log().lines().size(), 1u);
  EXPECT_NE(battle.log().lines()[0].find("map37"), std::string::npos);
  EXPECT_EQ(battle.inbox().back(), "PowerUp:Reset@0");
  EXPECT_EQ(battle.played(), std::vector<std::string>{"StageStart"});
}

TEST_F(MapLoadTest, SoundOffBuildsTheFieldAndPlaysNothing) {
  battle.writeMap(4, joinLines(mixedRows()));
  // The callback changes the settings before the stage starts, so the start sound already meets
  // the switch turned off.
  battle.start(4, [](Settings& s) { s.IsSoundOn = false; });
  EXPECT_EQ(battle.field(), mixedRows());
  EXPECT_TRUE(battle.played().empty());
}

TEST_F(MapLoadTest, RestartEmptiesTheFoldersButKeepsGeneratedAndHiddenObjects) {
  battle.writeMap(6, joinLines(mixedRows()));
  // The second map is empty, so whatever stands in the walls folder after the restart was left
  // from before it.
  battle.writeMap(8, joinLines(filledRows('.')));
  battle.start(6);
  eng::Engine& e = battle.engine();
  eng::Object& enemies = battle.object("Battlefield/Generated Enemies");
  eng::Object& bullets = battle.object("Battlefield/Generated Bullets");

  eng::Object& tank = e.create("EasyTank", &enemies);
  e.create("Shield", &tank);
  e.create("FastTank", &enemies);
  eng::Object& parked = e.create("Generated Parking", &enemies);  // survives, with what it holds
  e.create("Generated Marker", &parked);
  eng::Object& hidden = e.create("MediumTank", &enemies);  // not collected while hidden
  hidden.setActive(false);
  e.create("Bullet", &bullets);
  e.create("Bullet", &bullets);
  // The only object to survive in the walls folder, which is why the messages checked below end in
  // @1 and not @0.
  e.create("Generated Marker", &battle.walls());
  battle.object("Battlefield/Player").get<eng::Animator>()->setBool("hit", true);
  GameControl::control->tank1 = 3;
  GameControl::control->tank4 = 1;
  GameControl::control->isStopMovingSound = true;
  GameControl::control->score = 700;
  // The first start sent the same messages and played the same sound, so both records are emptied
  // to show the restart alone.
  battle.inbox().clear();
  battle.clearPlayed();

  // Called directly on the running scene, so the objects made above are still there to be swept or
  // kept. No frame runs before the checks: the folders must be empty as soon as the call returns.
  battle.mapLoad().LoadMap(8);

  auto names = [](const eng::Object& folder) {
    std::vector<std::string> out;
    for (const eng::Object* o : folder.children()) out.push_back(o->name());
    return out;
  };
  EXPECT_EQ(names(enemies), (std::vector<std::string>{"Generated Parking", "MediumTank"}));
  EXPECT_EQ(parked.children().size(), 1u);
  EXPECT_TRUE(bullets.children().empty());
  EXPECT_EQ(names(battle.walls()), std::vector<std::string>{"Generated Marker"});
  // The gun counts down twice, so it may fire again whatever was in flight.
  EXPECT_EQ(std::count(battle.inbox().begin(), battle.inbox().end(), "Player:SetShooting false@1"), 2);
  EXPECT_FALSE(battle.object("Battlefield/Player").get<eng::Animator>()->getBool("hit"));
  const GameControl& gc = *GameControl::control;
  EXPECT_EQ(gc.tank1 + gc.tank2 + gc.tank3 + gc.tank4, 0);
  EXPECT_FALSE(gc.isStopMovingSound);
  // Unlike the kill counters, the score belongs to the whole game and outlives the stage.
  EXPECT_EQ(gc.score, 700);
  EXPECT_EQ(battle.played(), std::vector<std::string>{"StageStart"});
}

}  // namespace
