/*
 * Creates and destroys the ball's body where PhysicsBody is complete.
 */
#include "engine/physics/CollisionBall.h"

#include "engine/physics/PhysicsBody.h"

CollisionBall::CollisionBall() : mBody(std::make_unique<PhysicsBody>(this)) {}

CollisionBall::~CollisionBall() = default;
