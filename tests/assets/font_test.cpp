// The font the game ships: cut down at build time, it must still hold every character the
// game's texts use, in every language.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/TextCache.h"
#include "foundations/Wording.h"
#include "support/GameResources.h"

namespace {

std::vector<uint32_t> codePoints(std::string_view s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    uint32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += static_cast<size_t>(n);
  }
  return out;
}

TEST(Font, TheShippedFontHasEveryCharacterOfTheWordingTableAndOfNumbers) {
  eng::Services services = eng::Services::forTests();
  services.resources = gameResources();
  eng::Engine engine(services);
  const auto file = eng::TextCache::findFont(engine);
  ASSERT_TRUE(file);
  // The game's own cut-down font, not the system's whole one.
  EXPECT_NE(file->string().find(BRASTOVEL_BINARY_DIR), std::string::npos) << file->string();

  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  TTF_Font* font = TTF_OpenFont(file->c_str(), 16);
  ASSERT_NE(font, nullptr) << TTF_GetError();
  // The signs on buttons, written by their codes in the sources: back, quit, the arrows.
  std::vector<std::string> texts{"0123456789", " +-x:/%()#!", "\u2b05\u23fb\u25c0\u25b6"};
  for (const WordingColumn column :
       {WordingColumn::English, WordingColumn::SimplifiedChinese, WordingColumn::TraditionalChinese})
    for (int32_t i = 0; i < kWordingCount; ++i) texts.emplace_back(WordingTable::game().text(column, i));
  for (const std::string& text : texts) {
    for (const uint32_t cp : codePoints(text)) EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << text << ": U+" << std::hex << cp;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    EXPECT_NE(s, nullptr) << text;
    SDL_FreeSurface(s);
  }
  TTF_CloseFont(font);
  TTF_Quit();
}

}  // namespace
