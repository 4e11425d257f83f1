// brastovel-convert --pictures DIR --out DIR
//   Runs the stage picture converter in a headless engine: the pictures folder is its only
//   picture source and the output folder its data directory. The converter appends, so a
//   fresh output folder gives files of exactly 26 lines.
// brastovel-convert --to-code MAP.txt
//   Prints the stage of a map text as a stage code.
// brastovel-convert --from-code CODE OUT.txt
//   Writes the map text of a stage code; a code that is damaged or not a stage writes nothing.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "battlefield/ReadPixcel.h"
#include "battlefield/StageCode.h"
#include "editor/StageFile.h"
#include "engine/core/Engine.h"
#include "engine/runner/CommandLine.h"

namespace fs = std::filesystem;

namespace {

// Counts a last line with or without its newline: "a\nb" and "a\nb\n" both give 2. A file that
// cannot be opened gives 0.
int countLines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  int n = 0;
  for (std::string line; std::getline(in, line);) ++n;
  return n;
}

int toCode(const fs::path& map) {
  const editor::StageFile file = editor::StageFile::readText(map);
  if (!file.ok) {
    std::cerr << "not a stage: " << file.why << "\n";
    return 1;
  }
  std::cout << battlefield::StageCode::encode(file.rows, file.roster) << "\n";
  return 0;
}

int fromCode(const std::string& code, const fs::path& out) {
  const battlefield::StageCode::Decoded stage = battlefield::StageCode::decode(code);
  if (!stage.ok) {
    std::cerr << stage.why << "; nothing written\n";
    return 1;
  }
  const std::string why = editor::StageFile::writeText(out, stage.rows, stage.roster);
  if (!why.empty()) {
    std::cerr << why << "\n";
    return 1;
  }
  std::cout << "wrote " << out.string() << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  eng::CommandLine app("brastovel-convert",
                       "Converts the stage pictures Quarrenfold_Stage<N>.png into the map texts map<N>.txt, "
                       "and map texts into stage codes and back");
  std::string pictures, out, toCodeMap;
  std::vector<std::string> fromCodeArgs;
  bool verbose = false;
  app.option("--pictures", pictures, "folder with the stage pictures").check(eng::CommandLine::existingFolder());
  app.option("--out", out, "folder the map texts are appended to (created if missing)");
  app.option("--to-code", toCodeMap, "print the stage code of this map text").check(eng::CommandLine::existingFile());
  app.option("--from-code", fromCodeArgs, "write the map text of a stage code").values(2, "CODE OUT.txt");
  app.flag("--verbose", verbose, "show the converter's log (every block read)");
  if (const std::optional<int> stop = app.parseOrStop(argc, argv)) return *stop;
  // One job a run: pictures to map texts, a map text to a code, or a code to a map text.
  const char* wrong = nullptr;
  if (app.given("--pictures") != app.given("--out")) wrong = "--pictures and --out go together";
  else if (app.given("--to-code") && (app.given("--pictures") || app.given("--from-code")))
    wrong = "--to-code goes with neither --pictures nor --from-code";
  else if (app.given("--from-code") && app.given("--pictures")) wrong = "--from-code does not go with --pictures";
  if (wrong) {
    std::cerr << "brastovel-convert: " << wrong << " (see --help)\n";
    return 2;
  }

  if (!toCodeMap.empty()) return toCode(toCodeMap);
  if (fromCodeArgs.size() == 2) return fromCode(fromCodeArgs[0], fromCodeArgs[1]);
  if (pictures.empty()) {
    std::cerr << "give --pictures DIR --out DIR, --to-code MAP.txt or --from-code CODE OUT.txt\n";
    return 2;
  }

  std::error_code ec;
  fs::create_directories(out, ec);
  if (!fs::is_directory(out)) {
    std::cerr << "cannot create the output folder " << out << "\n";
    return 1;
  }
  for (const auto& entry : fs::directory_iterator(out))
    if (entry.path().filename().string().starts_with("map") && entry.path().extension() == ".txt") {
      std::cerr << "note: " << out << " already holds map texts; the converter appends to them\n";
      break;
    }

  eng::Services services;
  services.log = std::make_shared<eng::DesktopLog>(verbose, "");
  services.random = std::make_shared<eng::RandomSource>(1);
  services.preferences = std::make_shared<eng::MemoryPreferences>();
  services.resources = std::make_shared<eng::Resources>(std::vector<fs::path>{pictures}, services.log);
  services.system.dataDir = out;

  eng::Engine engine(std::move(services));
  engine.registerScene("Convert", [](eng::Engine& e) { e.create("Converter").add<ReadPixcel>(); });
  engine.loadSceneNow("Convert");
  const eng::Object* converter = engine.find("Converter");
  const ReadPixcel* pixcel = converter ? converter->get<ReadPixcel>() : nullptr;
  if (!pixcel) {
    std::cerr << "the converter did not start\n";
    return 1;
  }
  const ReadPixcel::Report& report = pixcel->report();
  for (const fs::path& file : report.written)
    std::cout << "wrote " << file.string() << " (" << countLines(file) << " lines)\n";
  if (!report.error.empty()) return 1;  // the converter has logged it, with the picture's name
  if (report.firstPictureMissing) {
    std::cout << "no picture " << ReadPixcel::pictureName(1) << " in " << pictures << ": nothing written\n";
    return 1;
  }
  std::cout << "converted " << report.written.size() << " stage pictures from " << pictures << " into " << out
            << "\n";
  return 0;
}
