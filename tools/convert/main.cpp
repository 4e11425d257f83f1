// brastovel-convert --pictures DIR --out DIR
// Runs the stage picture converter in a headless engine: the pictures folder is its only
// picture source and the output folder its data directory. The converter appends, so a
// fresh output folder gives files of exactly 26 lines.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "battlefield/ReadPixcel.h"
#include "engine/core/Engine.h"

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

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Converts the stage pictures Quarrenfold_Stage<N>.png into the map texts map<N>.txt"};
  std::string pictures, out;
  bool verbose = false;
  app.add_option("--pictures", pictures, "folder with the stage pictures")->required()->check(CLI::ExistingDirectory);
  app.add_option("--out", out, "folder the map texts are appended to (created if missing)")->required();
  app.add_flag("--verbose", verbose, "show the converter's log (every block read)");
  CLI11_PARSE(app, argc, argv);

  std::error_code ec;
  // With an error code this does not throw, and the directory test below decides, so a folder that
  // already exists is accepted.
  fs::create_directories(out, ec);
  if (!fs::is_directory(out)) {
    std::cerr << "cannot create the output folder " << out << "\n";
    return 1;
  }
  // Only a warning: the run goes on, and the line counts printed later cover the whole file, so 26
  // old lines plus 26 new ones show as 52.
  for (const auto& entry : fs::directory_iterator(out))
    if (entry.path().filename().string().starts_with("map") && entry.path().extension() == ".txt") {
      std::cerr << "note: " << out << " already holds map texts; the converter appends to them\n";
      break;
    }

  // Everything has to be set before the engine is built, because the services are moved into it
  // and this variable is not used again.
  eng::Services services;
  services.log = std::make_shared<eng::DesktopLog>(verbose, "");
  services.random = std::make_shared<eng::RandomSource>(1);
  services.preferences = std::make_shared<eng::MemoryPreferences>();
  services.resources = std::make_shared<eng::Resources>(std::vector<fs::path>{pictures}, services.log);
  services.system.dataDir = out;

  eng::Engine engine(std::move(services));
  engine.registerScene("Convert", [](eng::Engine& e) { e.create("Converter").add<ReadPixcel>(); });
  // The scene must be registered under this name first. The report is read straight after this
  // call, so the conversion has to be finished when it returns.
  engine.loadSceneNow("Convert");
  const eng::Object* converter = engine.find("Converter");
  const ReadPixcel* pixcel = converter ? converter->get<ReadPixcel>() : nullptr;
  if (!pixcel) {
    std::cerr << "the converter did not start\n";
    return 1;
  }
  const ReadPixcel::Report& report = pixcel->report();
  // Listed before the error checks, so files written ahead of a failure are still shown.
  for (const fs::path& file : report.written)
    std::cout << "wrote " << file.string() << " (" << countLines(file) << " lines)\n";
  if (!report.error.empty()) return 1;  // the converter has logged it, with the picture's name
  // A missing first picture counts as failure, so a script pointed at the wrong folder gets a
  // non-zero exit code.
  if (report.firstPictureMissing) {
    std::cout << "no picture " << ReadPixcel::pictureName(1) << " in " << pictures << ": nothing written\n";
    return 1;
  }
  std::cout << "converted " << report.written.size() << " stage pictures from " << pictures << " into " << out
            << "\n";
  return 0;
}
