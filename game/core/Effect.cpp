/*
 * Gives the effect base class its out-of-line virtual destructor.
 */
#include "game/core/Effect.h"

Effect::~Effect() = default;
