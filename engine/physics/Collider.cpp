/*
 * Anchors the virtual destructor, so colliders can be deleted through base pointers.
 */
#include "engine/physics/Collider.h"

Collider::~Collider() = default;
