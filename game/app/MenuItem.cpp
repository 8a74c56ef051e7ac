#include "game/app/MenuItem.h"

#include "engine/gui/HotspotRegion.h"

#include <strings.h>

MenuItem::MenuItem() = default;

MenuItem::~MenuItem() = default;

bool MenuItem::IdMatches(const char* id) const {
  if (id == nullptr || mId.IsNull()) return false;
  return strcasecmp(mId.Text(), id) == 0;
}
