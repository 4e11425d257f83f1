// The advertising identifiers, AdSettings.json: any text gives three identifiers, each the
// file's string where it has one and empty otherwise, with a log line for each one missing.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "ads/AdSettings.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"

// Writes the input out as the settings file, loads it through AdSettings, then parses the same
// text separately and compares the two; abort() reports a difference to the fuzzer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The process id keeps fuzzers running side by side out of each other's file. Both statics are
  // set up on the first call and reused afterwards.
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("brastovel-fuzz-ads-" + std::to_string(::getpid()));
  static const bool made = std::filesystem::create_directories(folder) || std::filesystem::is_directory(folder);
  if (!made) std::abort();
  const std::string text(reinterpret_cast<const char*>(data), size);
  {
    // The inner block closes the stream, so the text is written out before load() reads it.
    std::ofstream out(folder / "AdSettings.json", std::ios::binary | std::ios::trunc);
    out << text;
  }
  auto log = std::make_shared<eng::MemoryLog>();
  const eng::Resources resources({folder}, log);
  const AdSettings ids = AdSettings::load(resources, *log);
  // With exceptions off, broken JSON gives a discarded value that is no object, so all three
  // identifiers must then be empty.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  int missing = 0;
  for (const auto& [key, value] : {std::pair<const char*, const std::string*>{"applicationId", &ids.applicationId},
                                   {"bannerUnitId", &ids.bannerUnitId},
                                   {"interstitialUnitId", &ids.interstitialUnitId}}) {
    const bool has = j.is_object() && j.contains(key) && j.at(key).is_string();
    if (has && *value != j.at(key).get<std::string>()) std::abort();
    if (!has && !value->empty()) std::abort();
    missing += !has;
  }
  // For {"bannerUnitId": 5} three log lines are expected, since a number is not a string.
  if (j.is_object() && log->count("advert settings: no text") != missing) std::abort();
  return 0;
}
