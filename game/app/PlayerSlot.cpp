/*
 * Stores the given player number; the other fields keep their in-class defaults.
 */
#include "game/app/PlayerSlot.h"

PlayerSlot::PlayerSlot(int32_t playerNumber) : mPlayerNumber(playerNumber) {}

PlayerSlot::~PlayerSlot() = default;
