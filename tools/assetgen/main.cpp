// brastovel-assets: turns the readable art and sound sources under assets/ into the PNG and
// WAV files the game loads, and draws a contact sheet of every sprite.

#include <algorithm>
#include <fstream>
#include <iostream>

#include "engine/runner/CommandLine.h"
#include "tools/assetgen/artbook.h"
#include "tools/assetgen/icons.h"
#include "tools/assetgen/preview.h"
#include "tools/assetgen/sheet.h"
#include "tools/assetgen/synth.h"
#include "tools/assetgen/unifont.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// Returns an empty list for a missing folder and leaves it to the caller to judge: main stops when
// there are no art files, but goes on without sound files. Subfolders are not searched.
std::vector<fs::path> filesWithExtension(const fs::path& folder, const std::string& ext) {
  std::vector<fs::path> files;
  if (!fs::is_directory(folder)) return files;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.is_regular_file() && e.path().extension() == ext) files.push_back(e.path());
  // directory_iterator gives files in no specified order. Sorting fixes the order in which art
  // files are parsed and sounds are made, so two runs over the same sources do the same work in
  // the same order.
  std::sort(files.begin(), files.end());
  return files;
}

// keep holds bare names, compared with each file's stem: "Brick5" keeps Brick5.png. Everything
// else in the folder with this extension is deleted, whoever put it there, and an empty keep
// deletes them all.
void removeStale(const fs::path& folder, const std::string& ext, const std::vector<std::string>& keep) {
  if (!fs::is_directory(folder)) return;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().extension() == ext &&
        std::find(keep.begin(), keep.end(), e.path().stem().string()) == keep.end())
      fs::remove(e.path());
}

}  // namespace

// Exit codes: 2 when no job was asked for, 1 when a job failed, 0 otherwise, unless the option
// parser ends the run with its own. The jobs share one built ArtBook and run in a fixed order, so
// a failure skips the jobs after it.
int main(int argc, char** argv) {
  eng::CommandLine app("brastovel-assets", "Generates the game's pictures and sounds from their sources");
  std::string assets = ASSETGEN_DEFAULT_ASSETS;
  std::string out, sheetFile;
  std::string only;
  std::string previewFile;
  std::string iconsDir;
  int rate = 22050, zoom = 0, stage = 1;
  app.option("--assets", assets, "the assets folder with art/, sounds/ and maps/ (default " + assets + ")");
  app.option("--out", out, "folder to write the pictures (art/) and sounds (sounds/) into");
  app.option("--contact-sheet", sheetFile, "write one PNG showing every sprite");
  app.option("--only", only, "contact sheet: only the sprites whose names or art files contain this text");
  app.option("--zoom", zoom, "contact sheet: scale every sprite by this (0: by its size)");
  app.option("--preview", previewFile, "write a still of a stage with tanks and effects on it");
  app.option("--stage", stage, "the stage the preview shows (default 1)");
  app.option("--icons", iconsDir, "write the app's icons (icon-192.png, icon-512.png) into this folder");
  app.option("--rate", rate, "sample rate of the sounds (default 22050)");
  if (const std::optional<int> stop = app.parseOrStop(argc, argv)) return *stop;
  if (out.empty() && sheetFile.empty() && previewFile.empty() && iconsDir.empty()) {
    std::cerr << "nothing to do: give --out, --contact-sheet, --preview or --icons\n";
    return 2;
  }

  try {
    Unifont unifont;
    // The constructor reports a missing font only through empty(), so it is turned into an error
    // here, before any job starts.
    if (unifont.empty()) throw std::runtime_error("GNU Unifont not found (Debian package fonts-unifont)");

    ArtBook book;
    book.setMapsFolder(fs::path(assets) / "maps");
    // The lambda holds unifont by reference, so unifont has to be declared before book and outlive
    // it. This and the other setters come before build(), which runs the directives.
    book.setExternalFont("unifont", [&](const std::string& ch) { return unifont.glyph(ch); });
    book.setWarningSink([](const std::string& w) { std::cerr << "brastovel-assets: warning: " << w << "\n"; });
    auto artFiles = filesWithExtension(fs::path(assets) / "art", ".art");
    if (artFiles.empty()) throw std::runtime_error("no .art files in " + (fs::path(assets) / "art").string());
    for (const auto& f : artFiles) book.parseFile(f);
    book.build();

    if (!out.empty()) {
      fs::path artOut = fs::path(out) / "art", soundOut = fs::path(out) / "sounds";
      fs::create_directories(artOut);
      fs::create_directories(soundOut);
      std::vector<std::string> pictures, sounds;
      // Building blocks whose names start with '_' are not in outputs(), so they get no file, and
      // a PNG left over from one is removed below.
      for (const auto& p : book.outputs()) {
        std::string err;
        if (!savePng(p.image, artOut / (p.name + ".png"), &err)) throw std::runtime_error(err);
        pictures.push_back(p.name);
      }
      for (const auto& f : filesWithExtension(fs::path(assets) / "sounds", ".json")) {
        std::ifstream in(f);
        // The last two arguments make the parser throw on bad JSON and accept comments in it.
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, true, true);
        if (!doc.contains("sounds") || !doc["sounds"].is_object())
          throw std::runtime_error(f.string() + ": needs an object \"sounds\"");
        // The key is both the WAV's file name and the name removeStale keeps. A name defined in
        // two files is synthesized twice, the later file in sorted order coming last.
        for (const auto& [name, def] : doc["sounds"].items()) {
          Clip clip = synthesize(name, def, rate);
          std::string err;
          if (!saveWav(clip, soundOut / (name + ".wav"), &err)) throw std::runtime_error(err);
          sounds.push_back(name);
        }
      }
      // A picture or sound whose source was removed must not linger as a resource.
      removeStale(artOut, ".png", pictures);
      // Reached only once every picture and sound has been saved, since a failure above throws; a
      // broken source therefore leaves the old files in place.
      removeStale(soundOut, ".wav", sounds);
      std::cout << "brastovel-assets: " << pictures.size() << " pictures, " << sounds.size() << " sounds in "
                << out << "\n";
    }
    if (!sheetFile.empty()) {
      std::string err;
      std::vector<Picture> shown;
      // Without --only the text is empty, and find("") matches at position 0, so every picture is
      // shown.
      for (const auto& p : book.outputs())
        if (p.name.find(only) != std::string::npos || p.group.find(only) != std::string::npos) shown.push_back(p);
      if (!savePng(contactSheet(shown, unifont, zoom), sheetFile, &err)) throw std::runtime_error(err);
      std::cout << "brastovel-assets: contact sheet " << sheetFile << "\n";
    }
    if (!iconsDir.empty()) {
      fs::create_directories(iconsDir);
      for (const int side : {192, 512}) {
        std::string err;
        const fs::path file = fs::path(iconsDir) / ("icon-" + std::to_string(side) + ".png");
        if (!savePng(appIcon(book, side), file, &err)) throw std::runtime_error(err);
      }
      std::cout << "brastovel-assets: app icons in " << iconsDir << "\n";
    }
    if (!previewFile.empty()) {
      std::string err;
      fs::path map = fs::path(assets) / "maps" / ("map" + std::to_string(stage) + ".txt");
      // For the contact sheet, zoom 0 means a scale chosen per sprite; the preview has no such
      // mode, so zero or a negative zoom becomes 3 here.
      if (!savePng(stagePreview(book, map, zoom > 0 ? zoom : 3), previewFile, &err)) throw std::runtime_error(err);
      std::cout << "brastovel-assets: preview " << previewFile << "\n";
    }
  } catch (const std::exception& e) {
    // ArtError, JSON and filesystem errors all derive from std::exception and end up here. Files
    // written before the failure stay on disk.
    std::cerr << "brastovel-assets: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
