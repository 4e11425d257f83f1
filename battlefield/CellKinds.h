#pragma once
// Every kind of map cell, one row each: its character in the map texts, the name of its
// template on the field, its animation machine, its picture on the construction screen, its
// word in the palette, where it is drawn and what it stops. The palette's order is the
// table's. The map reader, the map checks, the stage loader, the construction screen and the
// tests read it.
#include <array>
#include <cstdint>
#include <string_view>

#include "foundations/Wording.h"

namespace battlefield {

enum class CellDepth { Under, Level, Over };  // under the tanks (ice), with them, over them (bush)

struct CellKind {
  char ch;
  std::string_view name;     // the template's name; empty for the empty cell, which has none
  std::string_view machine;  // its animation machine
  std::string_view picture;  // on the construction screen
  int32_t word;
  CellDepth depth;
  bool stopsTanks;
  bool stopsBullets;
  bool shotAway;  // a tank's way through it can be shot free (brick); steel needs the strongest gun
};

inline constexpr std::array<CellKind, 6> kCellKinds{{
    {'o', "Wall", "BrickWall", "Brick5", Words::Brick, CellDepth::Level, true, true, true},
    {'Q', "Iron", "SteelWall", "Steel", Words::Steel, CellDepth::Level, true, true, false},
    {'b', "Bush", "BushCell", "Bush", Words::Bush, CellDepth::Over, false, false, false},
    {'i', "Ice", "IceCell", "Ice", Words::Ice, CellDepth::Under, false, false, false},
    {'w', "Water", "WaterCell", "Water0", Words::Water, CellDepth::Level, true, false, false},
    {'.', "", "", "", Words::Empty, CellDepth::Level, false, false, false},
}};

// The row of a map character; null for a character no kind has.
constexpr const CellKind* cellKind(char ch) {
  for (const CellKind& k : kCellKinds)
    if (k.ch == ch) return &k;
  return nullptr;
}

constexpr size_t cellKindIndex(char ch) {
  for (size_t i = 0; i < kCellKinds.size(); ++i)
    if (kCellKinds[i].ch == ch) return i;
  return kCellKinds.size();
}

}  // namespace battlefield
