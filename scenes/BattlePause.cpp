#include "scenes/BattlePause.h"

#include <string>

#include "battle/GameControl.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundations/Settings.h"
#include "foundations/Wording.h"
#include "frontend/ControlSetup.h"
#include "frontend/VibrationSwitch.h"
#include "frontend/changeSize.h"

namespace {

// Lets a widget's bindings show and hide an object, as the pause button does this screen.
struct ActiveSwitch : eng::Behaviour<ActiveSwitch> {
  static void declareMessages(eng::Messages<ActiveSwitch>& m) { m.on("SetActive", &ActiveSwitch::SetActive); }
  void SetActive(bool on) { object().setActive(on); }
};

constexpr eng::Color kGold{1, 0.82f, 0.3f, 1};
constexpr eng::Color kWhite{0.95f, 0.93f, 0.88f, 1};
constexpr eng::Color kInk{0.2f, 0.1f, 0.02f, 1};  // on the gold buttons

// Places in layout units from the screen's middle; text sizes are multiples of 16.
constexpr float kHeadingY = 352;
constexpr float kButtonsY = 150;
constexpr float kResumeSize = 192;
constexpr float kExitSize = 160;
constexpr float kExitX = 272;
constexpr float kOptionsTop = 16;
constexpr float kGap = 24;
constexpr float kOptionWidth = 360;
constexpr float kOptionHeight = 112;
constexpr float kOptionIcon = 80;
constexpr float kCheck = 56;
constexpr float kLabel = 48;
constexpr float kSliderHeight = 64;
constexpr float kSizeLabelWidth = 176;
constexpr float kPanelWidth = 2 * kOptionWidth + 3 * kGap;
constexpr float kSwitchHeight = 72;
constexpr float kPanelHeight =
    kGap + kLabel + kGap / 3 + kOptionHeight + kGap + kSliderHeight + kGap + kSwitchHeight + kGap;
// The slider's range, in tenths of the designed size: from small enough for a tablet to
// large enough for a thumb on a small phone.
constexpr float kSmallestControls = 7;
constexpr float kLargestControls = 14;

std::string word(int32_t index) {
  return Settings::control ? std::string(Settings::control->getWording(index)) : std::string();
}

eng::Object& picture(eng::Engine& e, eng::Object& parent, const char* name, const char* pic, eng::Vec2 anchor,
                     eng::Vec2 pivot, eng::Vec2 at, eng::Vec2 size, int slices = 0) {
  eng::Object& o = e.create(name, &parent);
  eng::RectLayout::addTo(o, anchor, pivot, at, size);
  auto& image = o.add<eng::ImageWidget>();
  image.picture = pic;
  image.sliceBorder = slices;
  return o;
}

eng::Text& label(eng::Engine& e, eng::Object& parent, const char* name, eng::Vec2 anchor, eng::Vec2 pivot,
                 eng::Vec2 at, eng::Vec2 size, const std::string& text, float fontSize, eng::Color colour,
                 eng::HAlign h = eng::HAlign::Center) {
  eng::Object& o = e.create(name, &parent);
  eng::RectLayout::addTo(o, anchor, pivot, at, size);
  auto& t = o.add<eng::Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.colour = colour;
  t.horizontal = h;
  return t;
}

// One option of the control choice: the control's picture, its name, and a check mark while
// chosen.
eng::Toggle& controlOption(eng::Engine& e, eng::Object& choice, const char* name, const char* pic,
                           const std::string& caption, float x) {
  eng::Object& o =
      picture(e, choice, name, "ButtonBack", {0.5f, 1}, {0.5f, 1}, {x, 0}, {kOptionWidth, kOptionHeight}, 8);
  picture(e, o, "Icon", pic, {0, 0.5f}, {0, 0.5f}, {kGap, 0}, {kOptionIcon, kOptionIcon});
  const float textLeft = kGap + kOptionIcon + kGap / 2;
  label(e, o, "Label", {0, 0.5f}, {0, 0.5f}, {textLeft, 0},
        {kOptionWidth - textLeft - kCheck - kGap, kOptionHeight}, caption, 32, kInk, eng::HAlign::Left);
  eng::Object& check = picture(e, o, "Check", "CheckMark", {1, 0.5f}, {1, 0.5f}, {-kGap, 0}, {kCheck, kCheck});
  auto& t = o.add<eng::Toggle>();
  t.group = choice;
  t.checkmark = check;
  return t;
}

// Below the buttons: joystick or control pad, and the controls' size, each with its label.
void addOptions(eng::Engine& e, eng::Object& screen, eng::Object& clicks, GameControl& gc) {
  eng::Object& panel = picture(e, screen, "Options", "PanelBack", {0.5f, 0.5f}, {0.5f, 1}, {0, kOptionsTop},
                               {kPanelWidth, kPanelHeight}, 8);

  label(e, panel, "ControlTypeLabel", {0.5f, 1}, {0.5f, 1}, {0, -kGap}, {kPanelWidth, kLabel},
        word(Words::ControlType), 32, kWhite);
  eng::Object& choice = e.create("ControlType", &panel);
  eng::RectLayout::addTo(choice, {0.5f, 1}, {0.5f, 1}, {0, -kGap - kLabel - kGap / 3}, {kPanelWidth, kOptionHeight});
  const float x = (kOptionWidth + kGap) / 2;
  eng::Toggle& joystick = controlOption(e, choice, "Joystick", "JoystickBase", word(Words::Joystick), -x);
  eng::Toggle& pad = controlOption(e, choice, "ControlPad", "PadUp", word(Words::ControlPad), x);
  picture(e, *joystick.object().findChild("Icon"), "Knob", "JoystickKnob", {0.5f, 0.5f}, {0.5f, 0.5f}, {},
          {kOptionIcon / 2, kOptionIcon / 2});
  // As chosen from the start, so that GameControl's first layout changes nothing and clicks
  // nothing. Only the joystick's option reports: the pad's going on turns it off.
  const bool chosen = Settings::control && Settings::control->IsJoystick;
  joystick.setIsOnWithoutNotify(chosen);
  pad.setIsOnWithoutNotify(!chosen);
  joystick.object().add<ControlSetup>();
  joystick.onValueChanged = {{joystick.object().ref(), "setupControl"}, {clicks.ref(), "playSound"}};
  gc.JoystickToggle = &joystick;
  gc.ControlPadToggle = &pad;

  const float sizeRow = kGap + kSwitchHeight + kGap;
  label(e, panel, "SizeLabel", {0, 0}, {0, 0}, {kGap, sizeRow}, {kSizeLabelWidth, kSliderHeight},
        word(Words::ControlSize), 32, kWhite, eng::HAlign::Left);
  eng::Object& size = picture(e, panel, "JoystickSize", "PanelBack", {1, 0}, {1, 0}, {-kGap, sizeRow},
                              {kPanelWidth - 3 * kGap - kSizeLabelWidth, kSliderHeight}, 8);
  eng::Object& fill = e.create("Fill", &size);
  fill.add<eng::RectLayout>().stretch({12, 12}, {0, 12});
  fill.add<eng::Panel>().colour = {0.95f, 0.75f, 0.2f, 0.9f};
  eng::Object& handle = picture(e, size, "Handle", "ButtonBackPressed", {0, 0.5f}, {0.5f, 0.5f}, {},
                                {40, kSliderHeight + 24}, 8);
  auto& slider = size.add<eng::Slider>();
  slider.minValue = kSmallestControls;
  slider.maxValue = kLargestControls;
  slider.fill = fill;
  slider.handle = handle;
  // A finger within a handle's half width of an end gives the end itself: the size kept for
  // the next start has its fraction dropped, so an end just missed would come back a step
  // short.
  slider.endZone = 20 / (kPanelWidth - 3 * kGap - kSizeLabelWidth);
  slider.keyStep = 1;
  size.add<changeSize>();
  slider.onValueChanged = {{size.ref(), "changeJoystickSize"}};

  // Along the bottom: the switch of the buzz on hits, its name and a check mark while on.
  eng::Object& buzz = picture(e, panel, "Vibration", "ButtonBack", {0.5f, 0}, {0.5f, 0}, {0, kGap},
                              {kPanelWidth - 2 * kGap, kSwitchHeight}, 8);
  label(e, buzz, "Label", {0, 0.5f}, {0, 0.5f}, {kGap, 0}, {kPanelWidth - 4 * kGap - kCheck, kSwitchHeight},
        word(Words::Vibration), 32, kInk, eng::HAlign::Left);
  eng::Object& mark = picture(e, buzz, "Check", "CheckMark", {1, 0.5f}, {1, 0.5f}, {-kGap, 0}, {kCheck, kCheck});
  auto& vibration = buzz.add<eng::Toggle>();
  vibration.checkmark = mark;
  vibration.setIsOnWithoutNotify(!Settings::control || Settings::control->IsVibrationOn);
  buzz.add<VibrationSwitch>();
  vibration.onValueChanged = {{buzz.ref(), "setVibration"}, {clicks.ref(), "playSound"}};
}

}  // namespace

PauseScreen addPauseScreen(eng::Engine& e, eng::Object& canvas, eng::Object& controller, eng::Object& clicks,
                           GameControl& gc) {
  eng::Object& screen = e.create("Resume", &canvas);
  screen.add<eng::RectLayout>().stretch();
  screen.add<eng::Panel>().colour = {0, 0, 0, 0.7f};
  screen.add<ActiveSwitch>();

  label(e, screen, "Heading", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, kHeadingY}, {kPanelWidth, 112}, word(Words::Paused), 96,
        kGold);

  eng::Object& resume = picture(e, screen, "Button", "ResumeButton", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, kButtonsY},
                                {kResumeSize, kResumeSize});
  auto& resumeButton = resume.add<eng::ButtonWidget>();
  resumeButton.onClick = {
      {controller.ref(), "resumeGame"}, {screen.ref(), "SetActive", false}, {clicks.ref(), "playSound"}};
  // On either side: restart the stage, or leave for the menu.
  struct Exit {
    const char* name;
    const char* pic;
    float x;
    const char* operation;
  };
  for (const Exit& x : {Exit{"Restart", "RestartButton", -kExitX, "reload"},
                        Exit{"Menu", "MenuButton", kExitX, "backToMenu"}}) {
    eng::Object& b =
        picture(e, screen, x.name, x.pic, {0.5f, 0.5f}, {0.5f, 0.5f}, {x.x, kButtonsY}, {kExitSize, kExitSize});
    b.add<eng::ButtonWidget>().onClick = {{clicks.ref(), "playSound"}, {controller.ref(), x.operation}};
  }
  addOptions(e, screen, clicks, gc);

  // Keyboards and controllers start on resume; back is the pause key's business.
  auto& scope = screen.add<eng::FocusScope>();
  scope.first = resume.ref();
  scope.ring = kWhite;

  screen.setActive(false);
  return {screen, resumeButton};
}
