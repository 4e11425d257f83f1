/*
 * Matches by substring in table order; a name containing no kind gives null.
 */
#include "battlefield/EnemyKinds.h"

const EnemyKind* enemyKindNamed(std::string_view objectName) {
  for (const EnemyKind& k : kEnemyKinds)
    if (objectName.find(k.name) != std::string_view::npos) return &k;
  return nullptr;
}
