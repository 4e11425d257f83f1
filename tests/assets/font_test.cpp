// The font the game ships: cut down at build time, it must still hold every character the
// game's texts use, in every language.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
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

// The string literals of a C++ source, read as the font tool reads them: a character given
// by its code ("\u2715") is that character; other escapes are left as they stand.
std::vector<std::string> literals(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string source = text.str();
  static const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(source.begin(), source.end(), literal); it != std::sregex_iterator(); ++it) {
    const std::string raw = (*it)[1].str();
    std::string s;
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '\\' && i + 6 <= raw.size() && raw[i + 1] == 'u') {
        const auto cp = static_cast<uint32_t>(std::stoul(raw.substr(i + 2, 4), nullptr, 16));
        if (cp < 0x80) {
          s += static_cast<char>(cp);
          i += 5;
          continue;
        }
        if (cp < 0x800) {
          s += static_cast<char>(0xC0 | (cp >> 6));
        } else {
          s += static_cast<char>(0xE0 | (cp >> 12));
          s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        }
        s += static_cast<char>(0x80 | (cp & 0x3F));
        i += 5;
      } else {
        s += raw[i];
      }
    }
    out.push_back(s);
  }
  return out;
}

// Every character a string literal of the game's sources holds, the engine's and every
// other folder's that builds into the game: whatever draws it, the font must have it.
TEST(Font, TheShippedFontHasEveryCharacterTheSourcesWrite) {
  eng::Services services = eng::Services::forTests();
  services.resources = gameResources();
  eng::Engine engine(services);
  const auto file = eng::TextCache::findFont(engine);
  ASSERT_TRUE(file);
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  TTF_Font* font = TTF_OpenFont(file->c_str(), 16);
  ASSERT_NE(font, nullptr) << TTF_GetError();
  // Folders that build nothing into the game; every other one is read.
  const std::set<std::string> apart{"tests", "tools", "bench", "fuzz", "web", "docs", "scripts", "assets"};
  const std::filesystem::path root(BRASTOVEL_SOURCE_DIR);
  size_t files = 0;
  for (const auto& top : std::filesystem::directory_iterator(root)) {
    const std::string name = top.path().filename().string();
    if (!top.is_directory() || apart.count(name) || name.rfind("build", 0) == 0 || name[0] == '.') continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(top.path())) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      ++files;
      for (const std::string& text : literals(entry.path())) {
        bool drawn = false;
        for (const uint32_t cp : codePoints(text)) {
          if (cp < 0x20 || cp == 0x7F) continue;
          drawn = drawn || cp != ' ';
          EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp))
              << entry.path().lexically_relative(root).string() << ": \"" << text << "\": U+" << std::hex << cp;
        }
        if (!drawn) continue;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        EXPECT_NE(s, nullptr) << entry.path().lexically_relative(root).string() << ": \"" << text << "\"";
        SDL_FreeSurface(s);
      }
    }
  }
  EXPECT_GT(files, 100u);
  TTF_CloseFont(font);
  TTF_Quit();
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
