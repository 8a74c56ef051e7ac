/*
 * Packs float channels into one 32-bit colour, clamping before the integer cast, which is
 * undefined for values out of range; 0.5 becomes 127.
 */
#include "engine/util/Color.h"

namespace {

uint32_t ChannelByte(float channel) {
  const float scaled = channel * 255.0f;
  if (!(scaled > 0.0f)) return 0;  // negative or NaN
  if (scaled >= 255.0f) return 255;
  return static_cast<uint32_t>(scaled);
}

}  // namespace

uint32_t Color::ToArgb() const {
  return (ChannelByte(a) << 24) | (ChannelByte(r) << 16) | (ChannelByte(g) << 8) | ChannelByte(b);
}
