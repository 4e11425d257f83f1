#pragma once
// The advertising identifiers: the publisher's account with the advertising service, not the
// game's logic. They live in the resource "AdSettings" (assets/ads/AdSettings.json).
#include <string>

namespace eng {
class Log;
class Resources;
}  // namespace eng

struct AdSettings {
  std::string applicationId;
  std::string bannerUnitId;
  std::string interstitialUnitId;

  // Reads the resource; what is missing or unreadable stays empty, with one log line.
  static AdSettings load(const eng::Resources& resources, eng::Log& log);
};
