#pragma once
// The pixel-art sources: palettes, character grids, bitmap fonts and the directives that
// turn them into the pictures the game loads. The format is described in docs/art.md.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/assetgen/image.h"

namespace assetgen {

struct ArtError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Palette {
  std::map<char, Rgba> colors;  // '.' is always transparent and never listed
};

struct Grid {
  std::string palette;
  std::vector<std::string> rows;
  std::string where;  // file:line, for messages
};

struct Glyph {
  std::vector<std::string> rows;  // any character but '.' and ' ' is ink
};

struct Font {
  std::map<std::string, Glyph> glyphs;  // keyed by the UTF-8 character
  int height = 0;
};

struct Directive {
  std::string verb;
  std::string target;
  std::vector<std::string> sources;           // the words after "from"
  std::map<std::string, std::string> options;  // key=value words
  std::string text;                            // a "quoted" argument, if any
  std::string where;
};

// Renders a line of text as an ink mask (1 = ink) with the given bitmap font; used for
// fonts that do not live in the art files (the CJK glyphs).
using ExternalFont = std::function<std::optional<std::vector<std::string>>(const std::string& utf8)>;

struct Picture {
  std::string name;
  std::string group;  // the art file it came from
  Image image;
};

class ArtBook {
 public:
  void parseFile(const std::filesystem::path& file);
  void parseText(const std::string& text, const std::string& fileName);

  void setMapsFolder(std::filesystem::path folder) { mapsFolder_ = std::move(folder); }
  void setExternalFont(const std::string& name, ExternalFont font) { external_[name] = std::move(font); }
  // Called with one line per skipped item (a stage map that does not exist yet).
  void setWarningSink(std::function<void(const std::string&)> sink) { warn_ = std::move(sink); }

  // Runs every directive in order, after all files are parsed. Pictures whose names start
  // with '_' are building blocks: kept for later directives, not in outputs().
  void build();
  const std::vector<Picture>& outputs() const { return outputs_; }
  const Image* find(const std::string& name) const;

  const std::map<std::string, Palette>& palettes() const { return palettes_; }
  const std::map<std::string, Grid>& grids() const { return grids_; }

 private:
  Image renderGrid(const Grid& g, const std::string& paletteName) const;
  Image source(const std::string& name, const Directive& d) const;
  const Palette& palette(const std::string& name, const std::string& where) const;
  std::vector<std::string> textMask(const std::string& fontName, const std::string& text, int spacing,
                                    const std::string& where) const;
  void put(const std::string& name, const std::string& group, Image img, const std::string& where);
  void run(const Directive& d, const std::string& group);
  void runText(const Directive& d, const std::string& group);
  void runStages(const Directive& d, const std::string& group);

  std::map<std::string, Palette> palettes_;
  std::map<std::string, Grid> grids_;
  std::vector<std::string> gridOrder_;
  std::map<std::string, std::string> gridGroup_;
  std::map<std::string, Font> fonts_;
  std::map<std::string, ExternalFont> external_;
  std::vector<std::pair<std::string, Directive>> directives_;  // group, directive
  std::map<std::string, Image> made_;
  std::vector<Picture> outputs_;
  std::filesystem::path mapsFolder_;
  std::function<void(const std::string&)> warn_;
};

// Splits a UTF-8 string into its characters.
std::vector<std::string> utf8Chars(const std::string& s);

}  // namespace assetgen
