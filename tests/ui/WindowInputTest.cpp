/*
 * Hands made-up SDL events to WindowInput and checks what Input then reports: held buttons per
 * seat, keys by name, pointers in output pixels, lost focus and a request to quit. The fixture's
 * helpers each build one event and pass it straight to handle(). Held buttons can be read at once,
 * with no frame between; messages to widgets and the end of the focus flag come with frame().
 */
#include <gtest/gtest.h>

#include "engine/input/WindowInput.h"
#include "engine/ui/ButtonWidget.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using eng::Button;

// Members are built in this order, and input and in both take the engine inside d, so d has to
// stay first. The 1280 x 720 window differs from the 1920 x 1080 canvas, so a mix-up of the two
// units shows.
struct WindowInputTest : ::testing::Test {
  uitest::Display d{1280, 720};
  eng::WindowInput input{d.engine};
  eng::Input& in = d.engine.input();

  void key(SDL_Keycode k, bool down, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    e.key.keysym.mod = mod;
    input.handle(e);
  }
  void padButton(SDL_JoystickID id, SDL_GameControllerButton b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = id;
    e.cbutton.button = static_cast<Uint8>(b);
    input.handle(e);
  }
  // SDL's axis values run from -32768 to 32767, negative for left and up.
  void stick(SDL_JoystickID id, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = id;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    input.handle(e);
  }
  void simple(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    input.handle(e);
  }
};

TEST_F(WindowInputTest, KeysArriveBySdlNameAndDriveTheBoundButtons) {
  // Space and Escape each hold two buttons: one for the battle, one for the menus.
  const std::pair<SDL_Keycode, Button> keys[] = {
      {SDLK_UP, Button::Up},         {SDLK_a, Button::Left},         {SDLK_SPACE, Button::Fire},
      {SDLK_g, Button::Fire},        {SDLK_ESCAPE, Button::Pause},   {SDLK_p, Button::Pause},
      {SDLK_RETURN, Button::Confirm}, {SDLK_SPACE, Button::Confirm}, {SDLK_KP_ENTER, Button::Confirm},
      {SDLK_ESCAPE, Button::Back},   {SDLK_AC_BACK, Button::Back}};
  // Each key is let go before the next, so a row cannot pass on a button still held by the one
  // before it.
  for (auto [k, b] : keys) {
    key(k, true);
    EXPECT_TRUE(in.held(b)) << SDL_GetKeyName(k);
    key(k, false);
    EXPECT_FALSE(in.held(b)) << SDL_GetKeyName(k);
  }
  key(SDLK_g, true);
  EXPECT_FALSE(in.held(Button::Confirm)) << "G only fires";
  key(SDLK_g, false);
  key(SDLK_g, true);
  EXPECT_TRUE(in.keyDown("G"));
  key(SDLK_F11, true);  // full screen: not a key of the game
  EXPECT_FALSE(in.keyDown("F11"));
}

TEST_F(WindowInputTest, ControllersHoldDirectionsByDPadOrStick) {
  padButton(4, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  stick(4, SDL_CONTROLLER_AXIS_LEFTX, -32000);
  // D-pad and stick are separate holders of Left; letting go of one must not drop what the other
  // holds.
  padButton(4, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  EXPECT_TRUE(in.held(Button::Left));  // the stick still holds it
  stick(4, SDL_CONTROLLER_AXIS_LEFTX, -8000);  // back within the dead travel
  EXPECT_FALSE(in.held(Button::Left));
  stick(4, SDL_CONTROLLER_AXIS_LEFTY, 30000);  // SDL's y runs down
  EXPECT_TRUE(in.held(Button::Down));
  padButton(4, SDL_CONTROLLER_BUTTON_A, true);
  padButton(4, SDL_CONTROLLER_BUTTON_START, true);
  EXPECT_TRUE(in.held(Button::Fire));
  EXPECT_TRUE(in.held(Button::Confirm));  // south also presses in menus
  EXPECT_TRUE(in.held(Button::Pause));
  EXPECT_FALSE(in.held(Button::Back));
  padButton(4, SDL_CONTROLLER_BUTTON_B, true);
  EXPECT_TRUE(in.held(Button::Back));
  // A key and a controller hold one button together.
  key(SDLK_SPACE, true);
  // Fire now has two holders, and falls only when the second, Space, is let go.
  padButton(4, SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_TRUE(in.held(Button::Fire));
  key(SDLK_SPACE, false);
  EXPECT_FALSE(in.held(Button::Fire));
}

TEST_F(WindowInputTest, TouchesBecomePointersInOutputPixelsAndReachWidgets) {
  std::vector<std::string> calls;
  auto& fire = d.engine.create("Fire");
  uitest::place(fire, 0, 0, 1920, 540);  // the lower half of the canvas
  fire.add<uitest::Recorder>().calls = &calls;
  fire.add<eng::ButtonWidget>().onClick = {uitest::to(fire, "Click")};
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 11;
  e.tfinger.x = 0.5f;
  // Half of 1280 is 640 and three quarters of 720 is 540. The button fills output rows 360 to 720,
  // so the touch is on it.
  e.tfinger.y = 0.75f;
  input.handle(e);
  ASSERT_EQ(in.pointerEvents().size(), 1u);
  EXPECT_EQ(in.pointerEvents()[0].id, 11);
  EXPECT_FLOAT_EQ(in.pointerEvents()[0].x, 640);
  EXPECT_FLOAT_EQ(in.pointerEvents()[0].y, 540);
  // The event keeps its id and place, so the finger lifts where it came down, which makes it a
  // click.
  e.type = SDL_FINGERUP;
  input.handle(e);
  d.frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"Fire:Click"}));
}

TEST_F(WindowInputTest, FocusLossBackgroundAndQuitReachTheEngine) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  input.handle(e);
  EXPECT_TRUE(in.focusLost());
  // The flag lasts until a frame has passed.
  d.frame();
  EXPECT_FALSE(in.focusLost());
  // Going to the background counts as losing focus but not as a request to quit.
  simple(SDL_APP_WILLENTERBACKGROUND);
  EXPECT_TRUE(in.focusLost());
  EXPECT_FALSE(d.engine.quitRequested());
  simple(SDL_QUIT);
  EXPECT_TRUE(d.engine.quitRequested());
}

TEST_F(WindowInputTest, EachControllerHoldsItsOwnSeatInTheOrderTheyCame) {
  // 7 came first, then 3: seats go by arrival, not by number.
  padButton(7, SDL_CONTROLLER_BUTTON_A, true);
  padButton(3, SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  EXPECT_TRUE(in.held(Button::Fire, 0));
  EXPECT_FALSE(in.held(Button::Fire, 1));
  EXPECT_TRUE(in.held(Button::Up, 1));
  EXPECT_FALSE(in.held(Button::Up, 0));
  EXPECT_TRUE(in.held(Button::Up) && in.held(Button::Fire)) << "one player reads both";
  stick(3, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  EXPECT_TRUE(in.held(Button::Right, 1));
  // A third joins the first player; the first seat given up goes to the next to come.
  padButton(9, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  EXPECT_TRUE(in.held(Button::Left, 0));
  // Controller 3 leaves with its D-pad and stick still held and sends no releases, so the removal
  // itself has to let both go.
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = 3;
  input.handle(removed);
  EXPECT_FALSE(in.held(Button::Up, 1));
  EXPECT_FALSE(in.held(Button::Right, 1));
  // 11 is the next to come and gets seat 1, which 3 left.
  padButton(11, SDL_CONTROLLER_BUTTON_B, true);
  EXPECT_TRUE(in.held(Button::Back, 1));
}

TEST_F(WindowInputTest, ASplitKeyboardGivesEachPlayerTheirKeys) {
  struct Case {
    SDL_Keycode key;
    Button button;
    int seat;  // split; on one keyboard every key is seat 0's
  };
  // The arrows go to the second seat only while the keyboard is split; further down Up is seat 0's
  // again. Enter fires for seat 1 and still confirms in the menus.
  const Case cases[] = {{SDLK_w, Button::Up, 0},         {SDLK_a, Button::Left, 0},      {SDLK_s, Button::Down, 0},
                        {SDLK_d, Button::Right, 0},      {SDLK_SPACE, Button::Fire, 0},  {SDLK_g, Button::Fire, 0},
                        {SDLK_UP, Button::Up, 1},        {SDLK_LEFT, Button::Left, 1},   {SDLK_DOWN, Button::Down, 1},
                        {SDLK_RIGHT, Button::Right, 1},  {SDLK_RETURN, Button::Fire, 1}, {SDLK_KP_8, Button::Up, 1},
                        {SDLK_KP_4, Button::Left, 1},    {SDLK_KP_5, Button::Down, 1},   {SDLK_KP_2, Button::Down, 1},
                        {SDLK_KP_6, Button::Right, 1},   {SDLK_KP_0, Button::Fire, 1},   {SDLK_KP_ENTER, Button::Fire, 1}};
  in.setSplitKeyboard(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.key));
    key(c.key, true);
    EXPECT_TRUE(in.held(c.button, c.seat));
    // Seats are 0 and 1, so 1 - seat is the other player.
    EXPECT_FALSE(in.held(c.button, 1 - c.seat));
    key(c.key, false);
    // Without a seat, held() looks at both players, so this catches a hold left on either.
    EXPECT_FALSE(in.held(c.button));
  }
  // The menus' keys stay as they are.
  key(SDLK_RETURN, true);
  EXPECT_TRUE(in.held(Button::Confirm));
  key(SDLK_RETURN, false);
  // Back on one keyboard: Enter and the keypad do nothing in the battle, as before.
  key(SDLK_w, true);
  // W is still down here; its release comes after the switch, when Up must already be free.
  in.setSplitKeyboard(false);
  EXPECT_FALSE(in.held(Button::Up)) << "switching lets go of what was held";
  key(SDLK_w, false);
  for (SDL_Keycode k : {SDLK_RETURN, SDLK_KP_8, SDLK_KP_0}) {
    key(k, true);
    EXPECT_FALSE(in.held(Button::Fire) || in.held(Button::Up)) << SDL_GetKeyName(k);
    key(k, false);
  }
  key(SDLK_UP, true);
  EXPECT_TRUE(in.held(Button::Up, 0));
  key(SDLK_UP, false);
}

}  // namespace
