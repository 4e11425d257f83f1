#include "engine/runner/FrameTrace.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace eng {

std::unique_ptr<FrameTrace> FrameTrace::open(const std::string& file) {
  auto t = std::make_unique<FrameTrace>();
  t->out_.open(file, std::ios::binary | std::ios::trunc);
  if (!t->out_) return nullptr;
  return t;
}

int64_t FrameTrace::residentKb() {
  std::ifstream statm("/proc/self/statm");
  int64_t size = 0, resident = 0;
  if (!(statm >> size >> resident)) return 0;
  const long page = ::sysconf(_SC_PAGESIZE);
  return page > 0 ? resident * (page / 1024) : 0;
}

int64_t FrameTrace::peakKb() {
  // The high-water mark of this program's own memory: the process's resource usage would
  // also count the memory of the one that started it, up to the moment it did.
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::strtoll(line.c_str() + 6, nullptr, 10);
  return 0;
}

int64_t FrameTrace::privateKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("RssAnon:", 0) == 0) return std::strtoll(line.c_str() + 8, nullptr, 10);
  return 0;
}

void FrameTrace::write(Engine& engine, const GameFields& game) {
  nlohmann::ordered_json line;
  line["frame"] = engine.time().frame;
  line["scene"] = engine.activeScene();
  line["time"] = engine.time().time;
  line["timeScale"] = engine.timeScale();
  if (game) game(engine, line);
  nlohmann::ordered_json sounds = nlohmann::ordered_json::array();
  if (auto* audio = engine.system<AudioSystem>())
    for (std::string& clip : audio->takeStarted()) sounds.push_back(std::move(clip));
  line["sounds"] = std::move(sounds);
  line["objects"] = engine.allObjects(false).size();
  line["rssKb"] = residentKb();
  line["peakKb"] = peakKb();
  line["privateKb"] = privateKb();
  out_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

}  // namespace eng
