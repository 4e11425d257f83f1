/*
 * Builds a small playable scene from one JSON resource: field, tank, then on-screen controls. The
 * tank is made before the canvas because the slider and the pause button send their messages to
 * its DemoDriver, and the canvas in turn fills the driver's references to joystick, slider and
 * icon. From then on the driver moves the tank in fixed steps, while its messages handle pausing
 * and the joystick's size. Top-level keys missing from the JSON fall back to defaults.
 */
#include "scenes/DemoScene.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/Body.h"
#include "engine/ui/ButtonWidget.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VirtualJoystick.h"
#include "foundations/Wording.h"
#include "scenes/Layers.h"

namespace {

using nlohmann::json;

// Drives the tank in one of four directions from the keys or the joystick, centred on whole
// numbers across its way so it fits the two-cell lanes; pauses on the pause control, the
// pause key and focus loss.
struct DemoDriver : eng::Behaviour<DemoDriver> {
  float speed = 3;  // units per second
  eng::ComponentRef<eng::VirtualJoystick> joystick;
  eng::ComponentRef<eng::Slider> size;
  eng::ComponentRef<eng::ImageWidget> pauseIcon;
  std::string pausePicture, pausedPicture;

  // The slider and the pause button call by these strings, so a name changed here must change in
  // buildCanvas too.
  static void declareMessages(eng::Messages<DemoDriver>& m) {
    m.on("TogglePause", &DemoDriver::TogglePause).on("ResizeJoystick", &DemoDriver::ResizeJoystick);
  }

  void update() override {
    const eng::Input& in = engine().input();
    // The key works both ways, while losing focus only pauses: with the time scale at 0 it does
    // nothing. The else keeps both in one frame from toggling twice.
    if (in.pressed(eng::Button::Pause)) TogglePause();
    else if (in.focusLost() && engine().timeScale() > 0) TogglePause();
  }

  void fixedUpdate() override {
    eng::Vec2 wish = keys();
    // Keys win over the joystick, which is read only when no direction key is held.
    if (wish == eng::Vec2{} && joystick) wish = stick(joystick->reading());
    auto* anim = object().get<eng::Animator>();
    const bool moving = !(wish == eng::Vec2{});
    if (anim) anim->setBool("isMoving", moving);
    // Returning here leaves input_x and input_y as they were, so they still hold the last
    // direction after the tank stops.
    if (!moving) return;
    if (anim) {
      anim->setFloat("input_x", wish.x);
      anim->setFloat("input_y", wish.y);
    }
    // Moving right at y 4.3 puts the tank on y 4, where its 1.95 box spans 3.025 to 4.975 and
    // clears cells ending at 3 and starting at 5. A tie goes to the even number: 2.5 gives 2, 3.5
    // gives 4.
    eng::Vec3 p = object().position();
    const float step = speed * engine().time().delta();
    // Across the way: on the nearest whole number, halfway to even, as every tank.
    if (wish.x != 0) p = {p.x + wish.x * step, eng::roundHalfEven(p.y), p.z};
    else p = {eng::roundHalfEven(p.x), p.y + wish.y * step, p.z};
    object().setPosition(p);
  }

  // One direction at a time, tested in the order up, down, left, right: up and left held together
  // give up, so the result is never diagonal.
  eng::Vec2 keys() const {
    const eng::Input& in = engine().input();
    if (in.held(eng::Button::Up)) return {0, 1};
    if (in.held(eng::Button::Down)) return {0, -1};
    if (in.held(eng::Button::Left)) return {-1, 0};
    if (in.held(eng::Button::Right)) return {1, 0};
    return {};
  }

  // The stronger axis wins; exactly diagonal or at rest: no way.
  static eng::Vec2 stick(eng::Vec2 r) {
    // A reading of (0.6, -0.8) makes ay the larger, so the way is (0, -1): full strength however
    // far the knob is pushed.
    const float ax = r.x < 0 ? -r.x : r.x, ay = r.y < 0 ? -r.y : r.y;
    if (ax > ay) return {r.x > 0 ? 1.0f : -1.0f, 0};
    if (ay > ax) return {0, r.y > 0 ? 1.0f : -1.0f};
    return {};
  }

  void TogglePause() {
    // The time scale itself is the paused state. Resuming sets it to 1, whatever it was before the
    // pause.
    const bool pause = engine().timeScale() > 0;
    engine().setTimeScale(pause ? 0.0f : 1.0f);
    if (pauseIcon) pauseIcon->picture = pause ? pausedPicture : pausePicture;
  }

  // As the battle lays out its controls: lower-left corner 30 units from the anchor, scaled
  // by the size / 10, then the joystick measures itself again.
  void ResizeJoystick() {
    if (!size || !joystick) return;
    auto* l = joystick->object().get<eng::RectLayout>();
    if (!l) return;
    l->pivot = {0, 0};
    l->anchoredPosition = {30, 30};
    // At value 10 the 300-unit joystick keeps its size; the default range of 5 to 15 makes it 150
    // to 450 units.
    l->scale = {size->value / 10, size->value / 10, 1};
    joystick->remeasure();
  }
};

void buildField(eng::Engine& e, const json& doc) {
  auto& field = e.create("Field");
  const json legend = doc.value("legend", json::object());
  const json rows = doc.value("map", json::array());
  for (size_t r = 0; r < rows.size(); ++r) {
    const std::string row = rows[r].get<std::string>();
    for (size_t c = 0; c < row.size(); ++c) {
      const std::string key(1, row[c]);
      if (!legend.contains(key)) continue;
      const json& kind = legend[key];
      auto& cell = e.create(kind.value("machine", "Cell"), &field);
      // Column 0 of row 0 lands at (-13, 12). Cells extend one unit up and right from their point,
      // so a map of 26 by 26 fills -13 to 13 both ways, matching the border.
      cell.setPosition({static_cast<float>(c) - 13, 12 - static_cast<float>(r), 0});
      cell.add<eng::Animator>(kind.value("machine", ""));
      const std::string solid = kind.value("solid", "");
      // A kind without a solid entry is only a picture and gets no body.
      if (solid.empty()) continue;
      auto& body = cell.add<eng::Body>();
      body.addBox({1, 1}, {0.5f, 0.5f});  // the unit square up and to the right of the cell's point
      body.category = solid == "water" ? layers::kWater : layers::kWall;
    }
  }
  // The field's edge, just outside it.
  auto& border = e.create("Border");
  auto& b = border.add<eng::Body>();
  b.category = layers::kBorder;
  // Each side is 1 thick and centred 13.5 out, so its inner face lies at 13; the length of 28
  // closes the corners.
  b.addBox({28, 1}, {0, 13.5f}).addBox({28, 1}, {0, -13.5f}).addBox({1, 28}, {13.5f, 0}).addBox({1, 28}, {-13.5f, 0});
}

DemoDriver& buildTank(eng::Engine& e, const json& doc) {
  const json& t = doc.value("tank", json::object());
  auto& tank = e.create("PlayerTank");
  const json at = t.value("at", json::array({0, 0}));
  tank.setPosition({at[0].get<float>(), at[1].get<float>(), 0});
  tank.add<eng::Animator>(t.value("machine", "PlayerTank"));
  auto& body = tank.add<eng::Body>();
  body.type = eng::BodyType::Dynamic;
  body.category = layers::kTank;
  body.addBox({1.95f, 1.95f});  // a hair under two cells: it slides through two-cell lanes
  auto& driver = tank.add<DemoDriver>();
  driver.speed = t.value("speed", 3.0f);
  return driver;
}

void buildCanvas(eng::Engine& e, const json& doc, DemoDriver& driver) {
  auto& canvas = e.create("Canvas");
  canvas.add<eng::RectLayout>().stretch();

  // Captions in the player's language, from the wording table, on a panel in the free band
  // left of the field.
  const WordingColumn column = wordingColumnFor(e.system().language);
  const WordingTable& table = WordingTable::game();
  // Captions are given as row numbers of the wording table; a value that is not an integer gives
  // an empty text.
  auto words = [&](const json& index) {
    return index.is_number_integer() ? std::string(table.text(column, index.get<int32_t>())) : std::string();
  };
  const json captions = doc.value("captions", json::array());
  // Tops are 36, 124, 196 and so on: 72 apart, with 16 more after the larger title. With three
  // captions the panel is 196 + 76 = 272 high.
  auto captionTop = [](size_t i) { return 36 + static_cast<float>(i) * 72 + (i > 0 ? 16 : 0); };
  auto& title = e.create("Title", &canvas);
  eng::RectLayout::addTo(title, {0, 1}, {0, 1}, {20, -20},
                         {400, captions.empty() ? 0 : captionTop(captions.size() - 1) + 76});
  auto& back = title.add<eng::ImageWidget>();
  back.picture = doc.value("panel", "");
  back.sliceBorder = 8;
  back.borderUnits = 4;
  for (size_t i = 0; i < captions.size(); ++i) {
    auto& line = e.create("Caption" + std::to_string(i + 1), &title);
    const float size = i == 0 ? 64 : 48;
    eng::RectLayout::addTo(line, {0.5f, 1}, {0.5f, 1}, {0, -captionTop(i)}, {360, size});
    auto& text = line.add<eng::Text>();
    text.text = words(captions[i]);
    text.fontSize = size;
    text.colour = i == 0 ? eng::Color{1, 0.82f, 0.3f, 1} : eng::Color{1, 1, 1, 1};
  }

  // The joystick, lower left, as the battle lays it out.
  const json js = doc.value("joystick", json::object());
  auto& stick = e.create("Joystick", &canvas);
  eng::RectLayout::addTo(stick, {0, 0}, {0, 0}, {30, 30}, {300, 300});
  auto& joystick = stick.add<eng::VirtualJoystick>();
  joystick.basePicture = js.value("base", "");
  joystick.knobPicture = js.value("knob", "");
  driver.joystick = &joystick;

  // Its size, lower right.
  auto& sizeLabel = e.create("SizeLabel", &canvas);
  eng::RectLayout::addTo(sizeLabel, {1, 0}, {1, 0}, {-30, 90}, {380, 48});
  auto& label = sizeLabel.add<eng::Text>();
  label.text = words(doc.value("sizeLabel", json()));
  label.horizontal = eng::HAlign::Left;
  auto& sizeSlider = e.create("SizeSlider", &canvas);
  eng::RectLayout::addTo(sizeSlider, {1, 0}, {1, 0}, {-30, 40}, {380, 40});
  sizeSlider.add<eng::Panel>().colour = {0.18f, 0.2f, 0.25f, 1};
  auto& fill = e.create("Fill", &sizeSlider);
  auto& fl = fill.add<eng::RectLayout>();
  fl.stretch({4, 4}, {4, 4});
  fill.add<eng::Panel>().colour = {0.95f, 0.72f, 0.16f, 1};
  auto& handle = e.create("Handle", &sizeSlider);
  auto& hl = handle.add<eng::RectLayout>();
  hl.anchorMin = {0, 0.5f};
  hl.anchorMax = {0, 0.5f};
  hl.sizeDelta = {48, 48};
  handle.add<eng::ImageWidget>().picture = js.value("knob", "");
  auto& slider = sizeSlider.add<eng::Slider>();
  slider.minValue = js.value("minSize", 5.0f);
  slider.maxValue = js.value("maxSize", 15.0f);
  slider.fill = fill.ref();
  slider.handle = handle.ref();
  slider.setValueWithoutNotify(js.value("size", 10.0f));
  slider.onValueChanged = {{driver.object().ref(), "ResizeJoystick", {}}};
  driver.size = &slider;

  // Pause, upper right.
  const json pause = doc.value("pause", json::object());
  auto& pauseButton = e.create("Pause", &canvas);
  eng::RectLayout::addTo(pauseButton, {1, 1}, {1, 1}, {-30, -30}, {120, 120});
  auto& icon = pauseButton.add<eng::ImageWidget>();
  icon.picture = pause.value("picture", "");
  pauseButton.add<eng::ButtonWidget>().onClick = {{driver.object().ref(), "TogglePause", {}}};
  driver.pauseIcon = &icon;
  driver.pausePicture = pause.value("picture", "");
  driver.pausedPicture = pause.value("pausedPicture", "");
  // Applies the starting size, which the slider was given without notifying. It must come after
  // both references are set, or it returns early.
  driver.ResizeJoystick();
}

}  // namespace

void buildDemoScene(eng::Engine& engine) {
  const auto text = engine.resources().text("Demo");
  // With exceptions turned off, bad JSON parses to a discarded value, which is not an object, so
  // missing and broken text end in the same branch. The empty object then gives a bare field with
  // its border, a tank at (0, 0) and the controls.
  json doc = text ? json::parse(*text, nullptr, false) : json();
  if (!doc.is_object()) {
    engine.log().error("demo: the text resource \"Demo\" is missing or not JSON");
    doc = json::object();
  }
  buildField(engine, doc);
  DemoDriver& driver = buildTank(engine, doc);
  buildCanvas(engine, doc, driver);
}
