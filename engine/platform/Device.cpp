/*
 * Hands the game's device requests to optional hooks on the page's Module object in a browser
 * build; elsewhere it only records them. A hook the page does not define is skipped, yet the
 * recorded state changes all the same.
 */
#include "engine/platform/Device.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/platform/SystemInfo.h"

namespace eng {

void Device::keepScreenAwake(bool on) {
  if (on == awake_) return;
  awake_ = on;
#ifdef __EMSCRIPTEN__
  EM_ASM({ if (Module.keepScreenAwake) Module.keepScreenAwake(!!$0); }, on);
#endif
}

void Device::vibrate(int milliseconds) {
  // Counted even where nothing buzzes.
  ++vibrations_;
#ifdef __EMSCRIPTEN__
  EM_ASM({ if (Module.vibrate) Module.vibrate($0); }, milliseconds);
#else
  (void)milliseconds;
#endif
}

void Device::setBackLeavesGame(bool leaves) {
  if (leaves == backLeaves_) return;
  backLeaves_ = leaves;
#ifdef __EMSCRIPTEN__
  EM_ASM({ if (Module.setBackLeavesGame) Module.setBackLeavesGame(!!$0); }, leaves);
#endif
}

// A page cannot close itself.
bool Device::canQuit() const { return !kInBrowser; }

}  // namespace eng
