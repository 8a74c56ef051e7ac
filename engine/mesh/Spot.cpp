/*
 * Defines construction and destruction where Material is complete, as its owning pointer needs.
 */
#include "engine/mesh/Spot.h"

#include "engine/mesh/Material.h"

Spot::Spot() = default;

Spot::~Spot() = default;
