#include "engine/platform/SdlClipboard.h"

#include <SDL.h>

#include "engine/platform/SystemInfo.h"

namespace eng {

std::string SdlClipboard::text() const {
  if (!SDL_HasClipboardText()) return {};
  char* raw = SDL_GetClipboardText();
  std::string out = raw ? raw : "";
  SDL_free(raw);
  return out;
}

bool SdlClipboard::setText(std::string_view text) { return SDL_SetClipboardText(std::string(text).c_str()) == 0; }

// In a browser SDL keeps the text to itself: the page's clipboard is not reached.
bool SdlClipboard::shared() const { return !kInBrowser; }

}  // namespace eng
