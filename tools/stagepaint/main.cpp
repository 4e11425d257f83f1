// brastovel-stagepaint --maps DIR --out DIR [--stage N]
// Paints Quarrenfold_Stage<N>.png (208 x 208, 8 x 8 pixels a cell) from each map<N>.txt
// drawing in DIR, in the converter's colours, so that converting the picture gives the
// drawing back. White means ice on the ice stages and steel elsewhere, so a drawing that
// puts ice on another stage, or steel on an ice stage, is refused.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "battlefield/MapText.h"
#include "battlefield/ReadPixcel.h"
#include "engine/platform/Image.h"
#include "engine/runner/CommandLine.h"

namespace fs = std::filesystem;

namespace {

// Checks the whole drawing before making the image, so a refused drawing writes nothing and leaves
// an earlier picture as it was.
bool paint(int stage, const fs::path& drawing, const fs::path& outDir) {
  std::ifstream in(drawing, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const battlefield::MapText map = battlefield::MapText::parse(text.str());
  bool ok = true;
  // Only notes the failure and lets checking go on, so one run lists every bad cell.
  auto refuse = [&](const std::string& why) {
    std::cerr << drawing.string() << ": " << why << "\n";
    ok = false;
  };
  if (!map.unknown.empty()) refuse(map.unknownReport("drawing"));
  if (map.shortLines || map.missingRows) refuse("needs 26 lines of 26 cells");
  const bool ice = ReadPixcel::isIceStage(stage);
  for (int r = 0; r < battlefield::kMapSize; ++r)
    for (int c = 0; c < battlefield::kMapSize; ++c) {
      const char ch = map.rows[r][c];
      // Both characters are painted white, so the stage number alone tells them apart when the
      // picture is read back: 'i' is refused off the ice stages, 'Q' on them.
      if ((ch == 'i' && !ice) || (ch == 'Q' && ice))
        refuse(std::string(1, ch) + " at row " + std::to_string(r) + " column " + std::to_string(c) +
               (ice ? ": stage " + std::to_string(stage) + " is an ice stage, white is ice there"
                    : ": white is steel on stage " + std::to_string(stage)));
    }
  if (!ok) return false;

  const int cell = ReadPixcel::x;
  eng::Image img;
  // 26 cells of 8 pixels make 208 pixels a side.
  img.width = img.height = battlefield::kMapSize * cell;
  img.rgba.assign(static_cast<size_t>(img.width) * img.height * 4, 255);
  for (int r = 0; r < battlefield::kMapSize; ++r)
    for (int c = 0; c < battlefield::kMapSize; ++c) {
      // The result is dereferenced unchecked; the refusals above are what keep characters without
      // a colour from getting here.
      const auto rgb = *ReadPixcel::paintColour(map.rows[r][c]);
      // The cell at row 1, column 2 fills x 16 to 23 and y 8 to 15.
      for (int y = 0; y < cell; ++y)
        for (int x = 0; x < cell; ++x) img.setPixel(c * cell + x, r * cell + y, rgb[0], rgb[1], rgb[2]);
    }
  const fs::path out = outDir / (ReadPixcel::pictureName(stage) + ".png");
  if (!img.savePng(out)) {
    std::cerr << "cannot write " << out.string() << "\n";
    return false;
  }
  std::cout << "painted " << out.string() << "\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  eng::CommandLine app("brastovel-stagepaint", "Paints stage pictures from map text drawings");
  std::string maps, out;
  // 0 stands for "no --stage given"; the range check starts at 1, so it cannot be typed in.
  int only = 0;
  app.option("--maps", maps, "folder with map<N>.txt drawings").required().check(eng::CommandLine::existingFolder());
  app.option("--out", out, "folder for the pictures").required();
  app.option("--stage", only, "paint only this stage").check(eng::CommandLine::range(1, 2147483647));
  if (const std::optional<int> stop = app.parseOrStop(argc, argv)) return *stop;

  fs::create_directories(out);
  int painted = 0, failed = 0;
  // Without --stage this counts up from 1 to the first missing number: with map1, map2 and map4
  // present, stages 1 and 2 are painted and 4 is never reached.
  for (int stage = only ? only : 1;; ++stage) {
    if (only && stage > only) break;
    const fs::path drawing = fs::path(maps) / ("map" + std::to_string(stage) + ".txt");
    if (!fs::exists(drawing)) {
      // A missing drawing is an error only for a stage asked for by number; otherwise it marks the
      // end of the set.
      if (only) {
        std::cerr << "no drawing " << drawing.string() << "\n";
        return 1;
      }
      break;
    }
    // A refused drawing is counted and the next stage still gets its turn.
    if (paint(stage, drawing, out)) ++painted; else ++failed;
  }
  std::cout << painted << " pictures painted\n";
  // One failure among many successes still gives 1, and so does a folder with no map1.txt.
  return failed || painted == 0 ? 1 : 0;
}
