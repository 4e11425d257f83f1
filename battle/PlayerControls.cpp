/*
 * Turns named button messages into calls on one player's flags. Each name registered in
 * declareMessages leads to the method of that name, which hands its ControlFlags handler to
 * forward, and forward runs it on the flag set that the controller gives for the player number.
 * The component keeps no button state of its own.
 */
#include "battle/PlayerControls.h"

#include "battle/GameControl.h"

namespace {

template <void (ControlFlags::*Handler)()>
void forward(int32_t player) {
  // Looked up afresh at each call, so a button event that comes while there is no controller is
  // dropped.
  if (GameControl* gc = GameControl::control) (gc->flags(player).*Handler)();
}

}  // namespace

void PlayerControls::declareMessages(eng::Messages<PlayerControls>& m) {
  // Senders know the handlers by these strings, so a renamed method has to keep its string.
  m.on("UpButtonDown", &PlayerControls::UpButtonDown)
      .on("UpButtonUp", &PlayerControls::UpButtonUp)
      .on("DownButtonDown", &PlayerControls::DownButtonDown)
      .on("DownButtonUp", &PlayerControls::DownButtonUp)
      .on("LeftButtonDown", &PlayerControls::LeftButtonDown)
      .on("LeftButtonUp", &PlayerControls::LeftButtonUp)
      .on("RightButtonDown", &PlayerControls::RightButtonDown)
      .on("RightButtonUp", &PlayerControls::RightButtonUp)
      .on("ShootDown", &PlayerControls::ShootDown)
      .on("ShootUp", &PlayerControls::ShootUp);
}

void PlayerControls::UpButtonDown() { forward<&ControlFlags::UpButtonDown>(player); }
void PlayerControls::UpButtonUp() { forward<&ControlFlags::UpButtonUp>(player); }
void PlayerControls::DownButtonDown() { forward<&ControlFlags::DownButtonDown>(player); }
void PlayerControls::DownButtonUp() { forward<&ControlFlags::DownButtonUp>(player); }
void PlayerControls::LeftButtonDown() { forward<&ControlFlags::LeftButtonDown>(player); }
void PlayerControls::LeftButtonUp() { forward<&ControlFlags::LeftButtonUp>(player); }
void PlayerControls::RightButtonDown() { forward<&ControlFlags::RightButtonDown>(player); }
void PlayerControls::RightButtonUp() { forward<&ControlFlags::RightButtonUp>(player); }
void PlayerControls::ShootDown() { forward<&ControlFlags::ShootDown>(player); }
void PlayerControls::ShootUp() { forward<&ControlFlags::ShootUp>(player); }
