/*
 * Holds the built-in texts in three parallel columns and chooses among them in two independent
 * steps. wordingColumnFor turns a language tag into a column, and wording turns a column and an
 * index into a text. The tables are compile-time constants and neither function keeps state, so
 * calls may come in any order. Settings::getWording takes its column from the first step, using
 * the device's language.
 */
#include "foundations/Wording.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

using Column = std::array<std::string_view, kWordingCount>;

// Entries 3 and 10 are picture resource names, not texts.
constexpr Column kEnglish = {
    "Brastovel", "SELECT STAGE", "English", "EnglishTitle", "START", "HI-SCORE",
    "STAGE",     "PTS",          "SCORE",   "GAME OVER",    "GameOverTextEN",
    "RETRY",     "MENU",         "PAUSED",  "CONTROLS",     "JOYSTICK",
    "BUTTONS",   "SIZE",         "SOUND",   "RESUME",       "LOCKED",
    "2 PLAYERS", "CONSTRUCTION", "DEMO",    "PRESS ANY KEY", "BACK",
    "PLAY STAGE", "NEXT STAGE",  "CLOSE",   "ADVERT",
    "BRICK",
    "STEEL",
    "BUSH",
    "ICE",
    "WATER",
    "EMPTY",
    "PLAY",
    "SAVE",
    "UNDO",
    "REDO",
    "ENEMIES",
    "CUSTOM STAGES",
    "Saved",
    "Cannot save",
    "Not saved: press again to go on",
    "Ready to play",
    "The base's wall is open",
    "The base's place is not empty",
    "A spawn point is blocked",
    "The player's start is blocked",
    "A spawn point cannot reach the base",
    "The start cannot reach the base",
    "The picture shows ice as steel",
    "The picture shows steel as ice",
    "Damaged file",
    "Mend the marked cells to play",
    "NOT PLAYABLE",
    "VIBRATION",
};
// An index means the same entry in all three columns, so an insertion or removal must be made at
// the same position in each. A column with too few entries still compiles: the array fills its
// tail with empty views, and those texts come out blank.
constexpr Column kSimplified = {
    "Brastovel", "选择关卡", "中文", "ChineseCNTitle", "开始游戏", "最高分数",
    "关卡",      "分",       "分数", "游戏结束",       "GameOverTextCN",
    "重试",      "菜单",     "暂停", "操控方式",       "摇杆",
    "方向键",    "大小",     "声音", "继续",           "未解锁",
    "双人游戏",  "关卡编辑", "演示", "按任意键",       "返回",
    "挑战关卡",  "下一关卡", "关闭", "广告",
    "砖墙",
    "钢墙",
    "草丛",
    "冰面",
    "水面",
    "空地",
    "试玩",
    "保存",
    "撤销",
    "重做",
    "敌军",
    "自定义关卡",
    "已保存",
    "无法保存",
    "尚未保存：再按一次继续",
    "可以试玩",
    "基地围墙有缺口",
    "基地位置被占用",
    "敌军出生点被挡住",
    "玩家起点被挡住",
    "敌军出生点无法到达基地",
    "玩家起点无法到达基地",
    "关卡图片中冰面显示为钢墙",
    "关卡图片中钢墙显示为冰面",
    "文件已损坏",
    "修正标记的格子才能试玩",
    "无法游玩",
    "振动",
};
constexpr Column kTraditional = {
    "Brastovel", "選擇關卡", "中文", "ChineseTWTitle", "開始遊戲", "最高分數",
    "關卡",      "分",       "分數", "遊戲結束",       "GameOverTextTW",
    "重試",      "選單",     "暫停", "操控方式",       "搖桿",
    "方向鍵",    "大小",     "聲音", "繼續",           "未解鎖",
    "雙人遊戲",  "關卡編輯", "示範", "按任意鍵",       "返回",
    "挑戰關卡",  "下一關卡", "關閉", "廣告",
    "磚牆",
    "鋼牆",
    "草叢",
    "冰面",
    "水面",
    "空地",
    "試玩",
    "儲存",
    "復原",
    "重做",
    "敵軍",
    "自訂關卡",
    "已儲存",
    "無法儲存",
    "尚未儲存：再按一次繼續",
    "可以試玩",
    "基地圍牆有缺口",
    "基地位置被佔用",
    "敵軍出生點被擋住",
    "玩家起點被擋住",
    "敵軍出生點無法到達基地",
    "玩家起點無法到達基地",
    "關卡圖片中冰面顯示為鋼牆",
    "關卡圖片中鋼牆顯示為冰面",
    "檔案已損毀",
    "修正標記的格子才能試玩",
    "無法遊玩",
    "震動",
};

// Changes ASCII letters only, so the result does not depend on the process locale, and other bytes
// pass through as they are.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace

WordingColumn wordingColumnFor(std::string_view tag) {
  // A POSIX locale may carry a list, a code set or a modifier: "zh_TW.UTF-8", "zh_CN:en".
  tag = tag.substr(0, tag.find_first_of(":.@"));

  bool chinese = false;
  bool scriptSimplified = false, scriptTraditional = false;
  bool regionSimplified = false, regionTraditional = false;
  size_t start = 0;
  // The bound is <= so that an empty tag still gets one pass, with an empty first part, and
  // returns English. For "zh-TW" (size 5) the parts are "zh" and "tw"; start then becomes 6 and
  // the loop ends.
  for (int part = 0; start <= tag.size(); ++part) {
    const size_t end = std::min(tag.find_first_of("-_", start), tag.size());
    const std::string sub = lower(tag.substr(start, end - start));
    start = end + 1;
    if (part == 0) {
      chinese = sub == "zh" || sub == "zho" || sub == "chi";
      if (!chinese) return WordingColumn::English;
      continue;
    }
    if (sub == "hans" || sub == "simplified") scriptSimplified = true;
    if (sub == "hant" || sub == "traditional") scriptTraditional = true;
    if (sub == "cn" || sub == "sg") regionSimplified = true;
    if (sub == "tw" || sub == "hk" || sub == "mo") regionTraditional = true;
  }
  // The script says how the text is written; a region only suggests it (zh-Hans-HK is simplified).
  if (scriptSimplified) return WordingColumn::SimplifiedChinese;
  if (scriptTraditional) return WordingColumn::TraditionalChinese;
  // Plain "zh", an unknown region, or regions of both kinds fall through to simplified; "zh-HK" is
  // traditional.
  if (regionTraditional && !regionSimplified) return WordingColumn::TraditionalChinese;
  return WordingColumn::SimplifiedChinese;
}

std::string_view wording(WordingColumn column, int32_t index) {
  // Checked before the casts below, which would turn a negative index into a huge one. The caller
  // gets an empty view; any other result points into a string literal and stays valid for the
  // whole run.
  if (index < 0 || index >= kWordingCount) return {};
  switch (column) {
    case WordingColumn::SimplifiedChinese: return kSimplified[static_cast<size_t>(index)];
    case WordingColumn::TraditionalChinese: return kTraditional[static_cast<size_t>(index)];
    case WordingColumn::English: break;
  }
  // Outside the switch so that a column value matching no enumerator also gets English.
  return kEnglish[static_cast<size_t>(index)];
}
