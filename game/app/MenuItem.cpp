/*
 * Compares a row's id with a given one regardless of case; a null on either side never matches.
 */
#include "game/app/MenuItem.h"

#include "engine/gui/HotspotRegion.h"
#include "engine/util/SameText.h"


// Constructor and destructor are defined here, where HotspotRegion is a complete type, because the
// unique_ptr member must be able to delete it.
MenuItem::MenuItem() = default;

MenuItem::~MenuItem() = default;

bool MenuItem::IdMatches(const char* id) const {
  if (id == nullptr || mId.IsNull()) return false;
  return SameText(mId.Text(), id);
}
