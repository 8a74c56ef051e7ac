/*
 * Half-open bounds keep regions that share an edge from both matching.
 */
#include "engine/gui/HotspotRegion.h"

bool HotspotRegion::Contains(float px, float py) {
  return px >= x && py >= y && px < x + w && py < y + h;
}
