/*
 * Appends one JSON line per frame, joining the engine's state with this process's memory as the
 * kernel reports it. open hands back a writer only once its file is open, and write then fills the
 * keys in the order they appear.
 */
#include "engine/runner/FrameTrace.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace eng {

std::unique_ptr<FrameTrace> FrameTrace::open(const std::string& file) {
  auto t = std::make_unique<FrameTrace>();
  t->out_.open(file, std::ios::binary | std::ios::trunc);
  if (!t->out_) return nullptr;
  return t;
}

FrameTrace::Memory FrameTrace::memory() {
  // The high-water mark is this program's own: the process's resource usage would also count
  // the memory of the one that started it, up to the moment it did.
  Memory m;
  std::ifstream status("/proc/self/status");
  const std::pair<const char*, int64_t Memory::*> keys[] = {
      {"VmRSS:", &Memory::residentKb}, {"VmHWM:", &Memory::peakKb}, {"RssAnon:", &Memory::privateKb}};
  // "VmRSS:   5120 kB" matches by its start; strtoll skips the blanks and stops at the unit,
  // giving 5120. Where the file does not exist, the fields stay 0.
  for (std::string line; std::getline(status, line);)
    for (const auto& [key, field] : keys)
      if (line.rfind(key, 0) == 0) m.*field = std::strtoll(line.c_str() + std::strlen(key), nullptr, 10);
  return m;
}

void FrameTrace::write(Engine& engine, const GameFields& game) {
  nlohmann::ordered_json line;
  line["frame"] = engine.time().frame;
  line["scene"] = engine.activeScene();
  line["time"] = engine.time().time;
  line["timeScale"] = engine.timeScale();
  if (game) game(engine, line);
  nlohmann::ordered_json sounds = nlohmann::ordered_json::array();
  // Without an audio system the array is still written, empty.
  if (auto* audio = engine.system<AudioSystem>())
    for (std::string& clip : audio->takeStarted()) sounds.push_back(std::move(clip));
  line["sounds"] = std::move(sounds);
  line["objects"] = engine.allObjects(false).size();
  const Memory m = memory();
  line["rssKb"] = m.residentKb;
  line["peakKb"] = m.peakKb;
  line["privateKb"] = m.privateKb;
  // Invalid UTF-8 in a name is replaced; by default dump would throw.
  out_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

}  // namespace eng
