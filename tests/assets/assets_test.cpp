// The generated pictures and sounds, and the animation machines that show them.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Image.h"
#include "battlefield/PowerUpKinds.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Resources come from two roots, those made by the build and those kept in the source tree. The
// searches below go through the generated root first.
const fs::path kGenerated = fs::path(BRASTOVEL_BINARY_DIR) / "resources";
const fs::path kAssets = fs::path(BRASTOVEL_SOURCE_DIR) / "assets";

// The order matters: kVectors holds the matching direction at the same index, and the words are
// also parts of the picture names.
const std::vector<std::string> kDirs = {"Up", "Left", "Down", "Right"};

// The resource name of a file: its name without extension, and without ".anim.json".
std::string resourceName(const fs::path& p) {
  // "PlayerTank.anim.json" must give "PlayerTank"; stem() alone would remove just ".json" and
  // leave "PlayerTank.anim".
  std::string name = p.filename().string();
  const std::string anim = ".anim.json";
  if (name.size() > anim.size() && name.compare(name.size() - anim.size(), anim.size(), anim) == 0)
    return name.substr(0, name.size() - anim.size());
  return p.stem().string();
}

// The extension includes its dot. Only the last one counts, so an animation machine has the
// extension ".json" here.
std::set<std::string> namesWithExtension(const std::string& ext) {
  std::set<std::string> names;
  for (const fs::path& root : {kGenerated, kAssets}) {
    // Walking a folder that does not exist throws, so a missing root is passed over and simply
    // adds no names.
    if (!fs::exists(root)) continue;
    for (const auto& e : fs::recursive_directory_iterator(root))
      if (e.is_regular_file() && e.path().extension() == ext) names.insert(resourceName(e.path()));
  }
  return names;
}

// Walks the folders anew on each call and returns the first match, or nullopt if no PNG has that
// name.
std::optional<fs::path> findPicture(const std::string& name) {
  for (const fs::path& root : {kGenerated, kAssets}) {
    if (!fs::exists(root)) continue;
    for (const auto& e : fs::recursive_directory_iterator(root))
      if (e.is_regular_file() && e.path().extension() == ".png" && e.path().stem() == name) return e.path();
  }
  return std::nullopt;
}

struct Picture {
  int w = 0, h = 0;
  std::vector<uint8_t> alpha;  // one per pixel, top row first
  // A half-transparent pixel counts as opaque too. x and y must lie inside the picture, as they
  // index the vector directly.
  bool opaque(int x, int y) const { return alpha[size_t(y * w + x)] > 0; }
};

// Gives nullopt when the file is missing, cannot be decoded or cannot be converted, so callers
// check the result before reading sizes.
std::optional<Picture> loadPicture(const std::string& name) {
  auto file = findPicture(name);
  if (!file) return std::nullopt;
  SDL_Surface* raw = IMG_Load(file->string().c_str());
  if (!raw) return std::nullopt;
  // This format puts the bytes in the order red, green, blue, alpha on every platform, which makes
  // byte 3 of a pixel its alpha.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) return std::nullopt;
  Picture p;
  p.w = s->w;
  p.h = s->h;
  // A surface row may be padded, so rows are found by pitch. The copy drops the padding, which
  // lets opaque() use y * w + x.
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) p.alpha.push_back(static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3]);
  SDL_FreeSurface(s);
  return p;
}

// Builds 15 looks, each in 4 directions with 2 frames, 120 names in all, such as
// "StrongTankArmour2Left1".
std::vector<std::string> tankPictures() {
  std::vector<std::string> names;
  std::vector<std::string> looks = {"PlayerL1", "PlayerL2", "PlayerL3", "PlayerL4"};
  for (const char* kind : {"EasyTank", "FastTank", "MediumTank", "StrongTank"}) {
    looks.push_back(kind);
    looks.push_back(std::string(kind) + "Red");
  }
  // Starts at 2 because a strong tank on its last life wears the plain "StrongTank" look.
  for (int lives = 2; lives <= 4; ++lives) looks.push_back("StrongTankArmour" + std::to_string(lives));
  for (const auto& look : looks)
    for (const auto& dir : kDirs)
      for (int frame = 0; frame < 2; ++frame) names.push_back(look + dir + std::to_string(frame));
  return names;
}

// The names outside the tanks; they are checked for existence, while sizes are tested only for
// some of the cells.
std::vector<std::string> otherPictures() {
  std::vector<std::string> names = {
      "Shield0", "Shield1", "Brick5", "Brick4", "Brick6", "Brick8", "Brick2", "Brick7", "Brick9", "Brick1",
      "Brick3", "Steel", "Bush", "Ice", "Water0", "Water1", "Water2", "Base", "BaseDestroyed",
      "ExplosionSmall0", "ExplosionSmall1", "ExplosionSmall2", "EnemyIcon", "LivesIcon", "StageFlag",
      "PadUp", "PadDown", "PadLeft", "PadRight", "PadFire", "JoystickBase", "JoystickKnob", "PauseButton",
      "ResumeButton", "RestartButton", "MenuButton", "SoundOnWhite", "SoundOffWhite", "CheckMark", "LockMark", "EnglishTitle",
      "ChineseCNTitle", "ChineseTWTitle", "GameOverTextEN", "GameOverTextCN", "GameOverTextTW", "PanelBack",
      "ButtonBack", "ButtonBackPressed"};
  for (int i = 0; i < 5; ++i) names.push_back("ExplosionBig" + std::to_string(i));
  for (int i = 0; i < 4; ++i) names.push_back("SpawnStar" + std::to_string(i));
  for (int i = 0; i < 4; ++i) names.push_back("Sparkle" + std::to_string(i));
  for (const char* b : {"BulletWeak", "BulletFast", "BulletStrong"})
    for (const auto& dir : kDirs) names.push_back(b + dir);
  // Taken from the game's own table, so a kind added there needs both its picture and its "Flash"
  // copy at once.
  for (const PowerUpKind& k : kPowerUpKinds) {
    names.emplace_back(k.picture);
    names.push_back(std::string(k.picture) + "Flash");
  }
  for (int s = 100; s <= 500; s += 100) names.push_back("Score" + std::to_string(s));
  for (int n = 1; n <= 36; ++n) names.push_back("Stage" + std::to_string(n));
  return names;
}

// Names that begin with "Engine" are tested as loops, the others as sounds that end quietly.
const std::vector<std::string> kSounds = {
    "StageStart", "EngineIdle", "EngineMoving", "PlayerShot", "BrickHit", "SteelHit", "EnemyExplosion",
    "PlayerExplosion", "BaseDestruction", "ArmourHit", "PowerUpAppear", "PowerUpTaken", "TallyTick",
    "GameOverTune", "MenuClick", "PauseJingle", "MenuDenied"};

std::vector<fs::path> animFiles() {
  std::vector<fs::path> files;
  for (const fs::path& root : {kGenerated, kAssets}) {
    if (!fs::exists(root)) continue;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
      std::string n = e.path().filename().string();
      // ".anim.json" is 10 characters long. The size test comes first because substr would throw
      // if the start wrapped round on a shorter name.
      if (e.is_regular_file() && n.size() > 10 && n.substr(n.size() - 10) == ".anim.json") files.push_back(e.path());
    }
  }
  return files;
}

// A missing machine records a failure and gives an empty object. ASSERT cannot be used here, since
// it returns without a value.
json loadMachine(const std::string& name) {
  for (const auto& f : animFiles())
    if (resourceName(f) == name) {
      std::ifstream in(f);
      return json::parse(in);
    }
  ADD_FAILURE() << "no animation machine " << name;
  return json::object();
}

// The layer rule of the animator: the first state whose conditions all hold.
using Params = std::map<std::string, double>;
// Returns a pointer into the layer, so the machine must outlive it, or null when no state holds.
// Order decides: when two states match, the earlier one wins.
const json* pick(const json& layer, const Params& params) {
  for (const auto& st : layer["states"]) {
    bool ok = true;
    // A state without "when" gets an empty list, so it holds for any parameters and serves as the
    // fallback.
    for (const auto& c : st.value("when", json::array())) {
      // at() throws for a name that is not in params, so a test that writes its own set must
      // include each parameter the visited states ask for.
      double v = params.at(c[0].get<std::string>());
      // Booleans are compared as 1 and 0: with "hit" at 1, the condition ["hit", "==", true]
      // becomes 1 == 1 and holds.
      double want = c[2].is_boolean() ? (c[2].get<bool>() ? 1 : 0) : c[2].get<double>();
      std::string op = c[1];
      // Whatever is not one of the five named operators is treated as ">=". The format test below
      // limits the files to the six known ones.
      ok = ok && (op == "==" ? v == want : op == "!=" ? v != want : op == "<" ? v < want
                  : op == "<=" ? v <= want : op == ">" ? v > want : v >= want);
    }
    if (ok) return &st;
  }
  return nullptr;
}

// Gives the parameters a machine starts with, with booleans as 1 and 0 so that pick can compare
// them as numbers.
Params defaults(const json& machine) {
  Params p;
  for (const auto& par : machine["parameters"])
    p[par["name"]] = par["default"].is_boolean() ? (par["default"].get<bool>() ? 1 : 0) : par["default"].get<double>();
  return p;
}

// An empty string means either that no state holds or that the chosen state has no frames, so
// nothing is shown in both cases.
std::string firstFrame(const json& machine, const Params& params, size_t layer = 0) {
  const json* st = pick(machine["layers"][layer], params);
  if (!st || (*st)["frames"].empty()) return "";
  return (*st)["frames"][0];
}

// Pairs of input_x and input_y. Up is positive y here, although the rows of a picture count
// downwards.
const std::vector<std::pair<double, double>> kVectors = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};  // as kDirs

}  // namespace

TEST(GeneratedResources, EveryPictureTheGameNamesExistsAtItsScale) {
  for (const auto& name : tankPictures()) {
    auto p = loadPicture(name);
    // Stops the test on a missing picture, because the size checks read through the optional.
    ASSERT_TRUE(p) << name;
    EXPECT_EQ(p->w, 16) << name;
    EXPECT_EQ(p->h, 16) << name;
  }
  for (const char* cell : {"Brick5", "Steel", "Bush", "Ice", "Water0", "Water1", "Water2"}) {
    auto p = loadPicture(cell);
    ASSERT_TRUE(p) << cell;
    EXPECT_EQ(p->w, 8) << cell;
    EXPECT_EQ(p->h, 8) << cell;
  }
  for (const auto& name : otherPictures()) EXPECT_TRUE(findPicture(name)) << name;
}

TEST(GeneratedResources, TankDirectionsAreQuarterTurnsOfEachOther) {
  // A picture facing up, turned, must differ from the others: a direction mix-up shows here.
  auto up = loadPicture("PlayerL1Up0"), down = loadPicture("PlayerL1Down0");
  auto left = loadPicture("PlayerL1Left0"), right = loadPicture("PlayerL1Right0");
  ASSERT_TRUE(up && down && left && right);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // A gun pixel at (7, 0) in the picture facing up must be at (8, 15) facing down, (0, 8)
      // facing left and (15, 7) facing right. Checking all 256 pixels also catches mirrored
      // pictures whose shape is not symmetric.
      EXPECT_EQ(up->opaque(x, y), down->opaque(15 - x, 15 - y));
      EXPECT_EQ(up->opaque(x, y), left->opaque(y, 15 - x));
      EXPECT_EQ(up->opaque(x, y), right->opaque(15 - y, x));
    }
  // Every tank is drawn facing up: its gun reaches higher than its treads.
  for (const auto& name : tankPictures()) {
    // One picture per look is enough here: the first frame facing up.
    if (name.find("Up0") == std::string::npos) continue;
    auto p = loadPicture(name);
    ASSERT_TRUE(p) << name;
    // Finds the first row with a visible pixel in columns x0 to x1. Empty columns give 16, one
    // past the last row, so a tank without a gun cannot pass the comparison below.
    auto top = [&](int x0, int x1) {
      for (int y = 0; y < 16; ++y)
        for (int x = x0; x <= x1; ++x)
          if (p->opaque(x, y)) return y;
      return 16;
    };
    EXPECT_LT(top(5, 10), std::min(top(0, 3), top(12, 15))) << name;
  }
}

TEST(GeneratedResources, BrickPartsKeepExactlyTheirPartOfTheCell) {
  // Keypad layout over the cell: 7 8 9 on top, 1 2 3 at the bottom; picture rows go top down.
  auto keeps = [](int digit, int x, int y) {
    bool left = x < 4, top = y < 4;
    switch (digit) {
      case 5: return true;
      case 4: return left;
      case 6: return !left;
      case 8: return top;
      case 2: return !top;
      case 7: return left && top;
      case 9: return !left && top;
      case 1: return left && !top;
      case 3: return !left && !top;
    }
    return false;
  };
  for (int digit = 1; digit <= 9; ++digit) {
    auto p = loadPicture("Brick" + std::to_string(digit));
    ASSERT_TRUE(p) << digit;
    ASSERT_EQ(p->w, 8);
    ASSERT_EQ(p->h, 8);
    // Compares all 64 pixels both ways, so a missing piece fails just as a leftover one does.
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) EXPECT_EQ(p->opaque(x, y), keeps(digit, x, y)) << "Brick" << digit << " at " << x << "," << y;
  }
}

TEST(GeneratedResources, ThePauseScreensButtonsAreSolid) {
  // Drawn over the dimmed battle, a button that lets the field show through reads as part of it.
  for (const char* name : {"ResumeButton", "RestartButton", "MenuButton"}) {
    auto p = loadPicture(name);
    ASSERT_TRUE(p) << name;
    int partly = 0;
    // Counts pixels that are neither fully clear nor fully solid; clear ones are allowed, for
    // instance around the outline.
    for (const uint8_t a : p->alpha) partly += a > 0 && a < 255;
    EXPECT_EQ(partly, 0) << name;
    // A completely transparent picture would also have no partly clear pixels, so the centre must
    // be visible.
    EXPECT_TRUE(p->opaque(p->w / 2, p->h / 2)) << name;
  }
}

TEST(GeneratedResources, SoundsAreMono16BitAndLoopsJoinSeamlessly) {
  for (const auto& name : kSounds) {
    std::ifstream in(kGenerated / "sounds" / (name + ".wav"), std::ios::binary);
    ASSERT_TRUE(in) << name;
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The fixed header takes 44 bytes. Having more than that keeps the header reads below in range
    // and leaves at least some sound data.
    ASSERT_GT(bytes.size(), 44u) << name;
    // WAV numbers are stored low byte first. Each char goes through uint8_t because a signed one,
    // such as 0xFF, would become -1 and fill the high byte with ones.
    auto u16 = [&](size_t at) { return uint16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8); };
    auto u32 = [&](size_t at) { return uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16; };
    ASSERT_EQ(std::string(bytes.data(), 4), "RIFF") << name;
    // The format block must follow directly, since the reads below use fixed offsets instead of
    // searching for blocks.
    ASSERT_EQ(std::string(bytes.data() + 8, 8), "WAVEfmt ") << name;
    EXPECT_EQ(u16(20), 1) << name << ": PCM";
    EXPECT_EQ(u16(22), 1) << name << ": mono";
    EXPECT_EQ(u16(34), 16) << name << ": 16-bit";
    // The data size must be exactly the rest of the file, so no further block can follow and be
    // taken for samples.
    ASSERT_EQ(u32(40), bytes.size() - 44) << name;
    std::vector<int> s;
    // The cast to int16_t restores the sign: 0xFFFF becomes -1, not 65535.
    for (size_t i = 44; i + 1 < bytes.size(); i += 2) s.push_back(int16_t(u16(i)));
    int peak = 0, step = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      peak = std::max(peak, std::abs(s[i]));
      // The first sample has no predecessor, so steps are measured from the second one on.
      if (i) step = std::max(step, std::abs(s[i] - s[i - 1]));
    }
    // A 16-bit sample reaches 32767, so the loudest one must be above about 9 percent of full
    // scale.
    EXPECT_GT(peak, 3000) << name << " is almost silent";
    // Tests for the prefix only: it takes "EngineIdle" and "EngineMoving" but not
    // "EnemyExplosion".
    if (name.rfind("Engine", 0) == 0) {
      // Played in a loop: the jump from the last sample back to the first is no bigger
      // than the clip's own steps, so the loop does not click.
      EXPECT_LE(std::abs(s.front() - s.back()), step) << name;
    } else {
      // A sound that plays once must end near zero, here within about 0.6 percent of full scale,
      // or the sudden stop is heard.
      EXPECT_LT(std::abs(s.back()), 200) << name << " ends with a click";
    }
  }
}

TEST(AnimationMachines, EveryFileFollowsTheFormatAndNamesExistingPictures) {
  auto files = animFiles();
  ASSERT_FALSE(files.empty());
  static const std::set<std::string> ops = {"==", "!=", "<", "<=", ">", ">="};
  static const std::set<std::string> types = {"float", "int", "bool"};
  // Collected once, so each frame name needs only a set lookup instead of a new walk through the
  // folders.
  auto pictures = namesWithExtension(".png");
  for (const auto& f : files) {
    SCOPED_TRACE(f.filename().string());
    std::ifstream in(f);
    json m;
    ASSERT_NO_THROW(m = json::parse(in));
    // The ASSERT checks guard the reads that follow them, so a file lacking one of these parts
    // ends the whole test, not just its own round.
    ASSERT_TRUE(m.contains("pixelsPerUnit") && m["pixelsPerUnit"].is_number());
    EXPECT_GT(m["pixelsPerUnit"].get<double>(), 0);
    ASSERT_TRUE(m.contains("pivot") && m["pivot"].is_array() && m["pivot"].size() == 2);
    for (const auto& v : m["pivot"]) EXPECT_TRUE(v.is_number() && v.get<double>() >= 0 && v.get<double>() <= 1);
    EXPECT_TRUE(m.contains("layer") && m["layer"].is_number_integer());
    ASSERT_TRUE(m.contains("parameters") && m["parameters"].is_array());
    // Maps each parameter's name to its type, for checking the conditions of the states further
    // down.
    std::map<std::string, std::string> declared;
    for (const auto& p : m["parameters"]) {
      ASSERT_TRUE(p.contains("name") && p.contains("type") && p.contains("default"));
      EXPECT_TRUE(types.count(p["type"])) << p["name"];
      // Compares two yes-or-no answers: a bool needs a boolean default, and the number types must
      // not have one.
      EXPECT_EQ(p["type"] == "bool", p["default"].is_boolean()) << p["name"];
      declared[p["name"]] = p["type"];
    }
    ASSERT_TRUE(m.contains("layers") && m["layers"].is_array() && !m["layers"].empty());
    for (const auto& layer : m["layers"]) {
      ASSERT_TRUE(layer.contains("states") && layer["states"].is_array() && !layer["states"].empty());
      // Something always shows: the last state of a layer has no conditions.
      EXPECT_FALSE(layer["states"].back().contains("when"));
      for (const auto& st : layer["states"]) {
        ASSERT_TRUE(st.contains("name") && st.contains("frames") && st["frames"].is_array()) << st.dump();
        for (const auto& c : st.value("when", json::array())) {
          ASSERT_TRUE(c.is_array() && c.size() == 3) << c.dump();
          EXPECT_TRUE(declared.count(c[0])) << "undeclared parameter " << c[0];
          EXPECT_TRUE(ops.count(c[1])) << c[1];
          // The lookup with [] would add an undeclared name to the map, and its next use would
          // then pass as declared.
          if (declared.count(c[0])) {
            EXPECT_EQ(declared[c[0]] == "bool", c[2].is_boolean()) << c.dump();
          }
        }
        for (const auto& fr : st["frames"]) EXPECT_TRUE(pictures.count(fr.get<std::string>())) << "missing picture " << fr;
        // The rate is optional, but when it is given it must be above zero.
        if (st.contains("fps")) {
          EXPECT_GT(st["fps"].get<double>(), 0);
        }
        // "loop" counts as true when absent, so a state with an end operation has to say "loop":
        // false itself.
        if (st.value("loop", true) && st.contains("onEnd")) ADD_FAILURE() << st["name"] << ": onEnd on a looping state";
      }
    }
  }
}

TEST(AnimationMachines, ExplosionsComeFirstAndCallTheirEndOperations) {
  // Checks the first state of the first layer, since pick takes the first match: placed later, the
  // explosion could lose to a driving state. An ASSERT in here leaves only the lambda, so the
  // remaining machines are still checked.
  auto expectFirst = [](const std::string& machine, const std::string& param, const std::string& op) {
    json m = loadMachine(machine);
    ASSERT_TRUE(m.contains("layers")) << machine;
    const json& first = m["layers"][0]["states"][0];
    // The list must hold exactly this one condition, because a second one could keep the explosion
    // from starting.
    EXPECT_EQ(first["when"], json::parse("[[\"" + param + "\", \"==\", true]]")) << machine;
    EXPECT_EQ(first.value("loop", true), false) << machine;
    EXPECT_EQ(first.value("onEnd", ""), op) << machine;
  };
  for (const char* tank : {"PlayerTank", "EasyTank", "FastTank", "MediumTank", "StrongTank"}) expectFirst(tank, "hit", "Destroy");
  for (const char* b : {"BulletWeak", "BulletFast", "BulletStrong"}) expectFirst(b, "hit", "DestroyAfterAnimationFinishes");
  expectFirst("SpawnEffect", "spawn", "SpawnEnemy");

  json base = loadMachine("EagleBase");
  // Remembers that the state was found. Without it, a machine that never names FinishGame would
  // skip the checks in the loop and pass.
  bool finishes = false;
  for (const auto& layer : base["layers"])
    for (const auto& st : layer["states"])
      if (st.value("onEnd", "") == "FinishGame") {
        finishes = true;
        EXPECT_EQ(st["when"], json::parse(R"([["isDestroyed", "==", true]])"));
        EXPECT_FALSE(st.value("loop", true));
      }
  EXPECT_TRUE(finishes);
  EXPECT_EQ(firstFrame(base, {{"isDestroyed", 0}}), "Base");
  EXPECT_EQ(firstFrame(base, {{"isDestroyed", 1}}), "BaseDestroyed");
}

TEST(AnimationMachines, PlayerTankShowsItsLevelDirectionAndTreads) {
  json m = loadMachine("PlayerTank");
  // Goes one past the last look on purpose: levels 4 and 5 must both show "PlayerL4".
  for (int level = 1; level <= 5; ++level)
    for (size_t d = 0; d < kDirs.size(); ++d)
      for (int moving = 0; moving <= 1; ++moving) {
        Params p = defaults(m);
        p["level"] = level;
        p["input_x"] = kVectors[d].first;
        p["input_y"] = kVectors[d].second;
        p["isMoving"] = moving;
        const json* st = pick(m["layers"][0], p);
        ASSERT_TRUE(st);
        std::string look = "PlayerL" + std::to_string(std::min(level, 4)) + kDirs[d];
        EXPECT_EQ((*st)["frames"][0], look + "0") << level << kDirs[d];
        // A moving tank alternates two pictures for its treads, while a standing one shows a
        // single picture.
        EXPECT_EQ((*st)["frames"].size(), moving ? 2u : 1u) << level << kDirs[d];
      }
  Params hit = defaults(m);
  // Only "hit" changes, so the explosion must win over the state that the defaults would choose.
  hit["hit"] = 1;
  EXPECT_EQ(firstFrame(m, hit), "ExplosionBig0");
  EXPECT_EQ(firstFrame(m, defaults(m)), "PlayerL1Up0");
}

TEST(AnimationMachines, EnemiesFlashWhileCarryingAndShowArmourByLives) {
  for (const char* kind : {"EasyTank", "FastTank", "MediumTank", "StrongTank"}) {
    json m = loadMachine(kind);
    EXPECT_EQ(firstFrame(m, defaults(m)), std::string(kind) + "Down0") << "a new enemy heads down";
    for (size_t d = 0; d < kDirs.size(); ++d)
      for (int bonus = 0; bonus <= 5; bonus += 5) {
        Params p = defaults(m);
        p["input_x"] = kVectors[d].first;
        p["input_y"] = kVectors[d].second;
        p["bonus"] = bonus;
        p["isMoving"] = 1;
        const json* st = pick(m["layers"][0], p);
        ASSERT_TRUE(st);
        bool red = false;
        for (const auto& f : (*st)["frames"]) {
          EXPECT_NE(f.get<std::string>().find(kDirs[d]), std::string::npos) << kind << " " << f;
          // One red frame is enough, since a flash also shows the normal colour; without a bonus
          // no frame may be red.
          red |= f.get<std::string>().find("Red") != std::string::npos;
        }
        EXPECT_EQ(red, bonus > 0) << kind << kDirs[d];
      }
  }
  json strong = loadMachine("StrongTank");
  for (int lives = 1; lives <= 4; ++lives)
    for (int bonus = 0; bonus <= 1; ++bonus) {
      Params p = defaults(strong);
      p["lives"] = lives;
      p["bonus"] = bonus;
      // The first frame is the same with or without a bonus, so the flash has to begin in the
      // normal colour: 3 lives give "StrongTankArmour3Down0" both times.
      std::string want = lives == 1 ? "StrongTankDown0" : "StrongTankArmour" + std::to_string(lives) + "Down0";
      EXPECT_EQ(firstFrame(strong, p), want) << lives << " lives, bonus " << bonus;
    }
}

TEST(AnimationMachines, CellsAndPowerUpsShowWhatTheirParametersSay) {
  json brick = loadMachine("BrickWall");
  EXPECT_EQ(firstFrame(brick, defaults(brick)), "Brick5");
  for (int digit = 1; digit <= 9; ++digit)
    EXPECT_EQ(firstFrame(brick, {{"left_numpad", digit}}), "Brick" + std::to_string(digit));

  json power = loadMachine("PowerUp");
  // Every kind of the table shows its own picture and blinks with its dimmed copy.
  for (const PowerUpKind& k : kPowerUpKinds) {
    // Passes the bonus alone, which works as long as no visited state asks for another parameter.
    const json* st = pick(power["layers"][0], {{"bonus", k.id}});
    ASSERT_TRUE(st) << k.name;
    // Order and length both count: first the picture, then its copy, and nothing else.
    EXPECT_EQ((*st)["frames"], json({std::string(k.picture), std::string(k.picture) + "Flash"})) << k.name;
  }

  json shield = loadMachine("Shield");
  // Switched off, the shield must give no picture at all, which firstFrame reports as an empty
  // string.
  EXPECT_EQ(firstFrame(shield, {{"isOn", 0}}), "");
  EXPECT_EQ(firstFrame(shield, {{"isOn", 1}}), "Shield0");
}

// A power-up blinks between its colours and a bright white, which stands out on the black
// field rather than fading into it.
TEST(GeneratedResources, PowerUpsBlinkToABrightWhite) {
  // Averages the brightness of the visible pixels from 0 to 1, with green weighing most; pure
  // white gives 1. Clear pixels are skipped, so the size of the shape does not change the result.
  auto brightness = [](const eng::Image& img) {
    double sum = 0;
    int n = 0;
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
      if (img.rgba[i + 3] == 0) continue;
      sum += (0.299 * img.rgba[i] + 0.587 * img.rgba[i + 1] + 0.114 * img.rgba[i + 2]) / 255;
      ++n;
    }
    // A fully transparent picture gives 0 instead of a division by zero, and then fails as a
    // flash.
    return n ? sum / n : 0.0;
  };
  for (const char* kind : {"PowerUpStar", "PowerUpGrenade", "PowerUpClock", "PowerUpHelmet", "PowerUpTank"}) {
    const auto colours = findPicture(kind), flash = findPicture(std::string(kind) + "Flash");
    ASSERT_TRUE(colours && flash) << kind;
    const auto a = eng::Image::loadPng(*colours), b = eng::Image::loadPng(*flash);
    ASSERT_TRUE(a && b) << kind;
    EXPECT_GE(brightness(*b), 0.75) << kind;  // white, in a lighter outline
    // The gap must be visible as well: if the normal picture averages 0.7, the flash must be above
    // 0.8.
    EXPECT_GT(brightness(*b), brightness(*a) + 0.1) << kind;
  }
}

TEST(ResourceFolders, NamesAreUniqueAndEverythingFitsInTwoMegabytes) {
  static const std::set<std::string> loadable = {".png", ".wav", ".ogg", ".txt", ".json"};
  std::map<std::string, fs::path> seen;
  uintmax_t total = 0;
  for (const fs::path& root : {kGenerated, kAssets}) {
    ASSERT_TRUE(fs::exists(root)) << root;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
      if (!e.is_regular_file()) continue;
      const fs::path& p = e.path();
      std::string ext = p.extension().string();
      // Anything in a fonts folder counts as a font, whatever its extension. It is left out of the
      // total, but its name must still be unique if its type is loadable.
      bool font = ext == ".ttf" || ext == ".otf" || p.string().find("/fonts/") != std::string::npos;
      if (!font) total += e.file_size();
      if (!loadable.count(ext)) continue;
      // Names lose their extension, so "Steel.png" and "Steel.wav" would clash even in different
      // folders.
      std::string name = resourceName(p);
      // emplace keeps the earlier entry when the name is taken, so the message can show both
      // paths.
      auto [it, fresh] = seen.emplace(name, p);
      EXPECT_TRUE(fresh) << name << ": " << it->second << " and " << p;
    }
  }
  // The limit is 2,097,152 bytes over both roots together, including files of types that are not
  // loadable.
  EXPECT_LE(total, 2u * 1024 * 1024) << "all resources but the fonts: " << total << " bytes";
}
