#include "foundations/Wording.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

namespace embedded {
// The wording file's bytes, built into the game.
extern const std::string_view kWordingFile;
}  // namespace embedded

namespace {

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
  if (regionTraditional && !regionSimplified) return WordingColumn::TraditionalChinese;
  return WordingColumn::SimplifiedChinese;
}

std::string_view wordingLanguage(WordingColumn column) {
  switch (column) {
    case WordingColumn::SimplifiedChinese: return "zh-Hans";
    case WordingColumn::TraditionalChinese: return "zh-Hant";
    case WordingColumn::English: break;
  }
  return "en";
}

WordingTable WordingTable::parse(std::string_view json, std::vector<std::string>& problems) {
  WordingTable table;
  const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
  const auto words = j.is_object() ? j.find("words") : j.end();
  if (words == j.end() || !words->is_object()) {
    problems.emplace_back("the wording is not a JSON object with an object \"words\"");
    return table;
  }
  for (const auto& [key, entry] : words->items())
    if (std::find(kWordingKeys.begin(), kWordingKeys.end(), key) == kWordingKeys.end())
      problems.push_back("entry \"" + key + "\" is none of the game's");
  for (size_t i = 0; i < kWordingKeys.size(); ++i) {
    const std::string key(kWordingKeys[i]);
    const std::string name = "entry \"" + key + "\" (" + std::to_string(i) + ")";
    const auto entry = words->find(key);
    if (entry == words->end() || !entry->is_object()) {
      problems.push_back(name + " is missing");
      continue;
    }
    for (size_t c = 0; c < kWordingColumns.size(); ++c) {
      const std::string language(wordingLanguage(kWordingColumns[c]));
      const auto text = entry->find(language);
      if (text == entry->end() || !text->is_string() || text->get<std::string>().empty())
        problems.push_back(name + " has no " + language + " text");
      else
        table.texts_[c][i] = text->get<std::string>();
    }
  }
  return table;
}

const WordingTable& WordingTable::game() {
  static const WordingTable table = [] {
    std::vector<std::string> problems;  // the shipped file's are a test's failures
    return parse(embedded::kWordingFile, problems);
  }();
  return table;
}

std::string_view WordingTable::text(WordingColumn column, int32_t index) const {
  if (index < 0 || index >= kWordingCount) return {};
  const auto c = static_cast<size_t>(std::find(kWordingColumns.begin(), kWordingColumns.end(), column) -
                                     kWordingColumns.begin());
  if (c >= texts_.size()) return {};
  return texts_[c][static_cast<size_t>(index)];
}
