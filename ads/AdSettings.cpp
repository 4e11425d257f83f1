/*
 * Turns a JSON resource into three identifier strings, each read on its own so that one bad entry
 * does not cost the others.
 */
#include "ads/AdSettings.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"

AdSettings AdSettings::load(const eng::Resources& resources, eng::Log& log) {
  AdSettings s;
  const std::optional<std::string> text = resources.text("AdSettings");
  if (!text) {
    log.error("no advert settings \"AdSettings\": adverts have no identifiers");
    return s;
  }
  // With exceptions off, malformed text gives a discarded value, which is no object either, so one
  // check covers both bad syntax and a wrong top level such as an array.
  const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (!j.is_object()) {
    log.error("advert settings \"AdSettings\" are not a JSON object: adverts have no identifiers");
    return s;
  }
  const auto read = [&](const char* key, std::string& into) {
    const auto it = j.find(key);
    if (it != j.end() && it->is_string()) into = it->get<std::string>();
    else log.error(std::string("advert settings: no text \"") + key + "\"");
  };
  read("applicationId", s.applicationId);
  read("bannerUnitId", s.bannerUnitId);
  read("interstitialUnitId", s.interstitialUnitId);
  return s;
}
