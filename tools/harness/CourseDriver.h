#pragma once
// Steering a ball along a race course the way a player follows it: aim at
// a point a little ahead along the race's camera locus and push toward it,
// and wait where a machine bars the way for a while (the rising bridge of
// the Intermediate and Master races: before its gap, until the bridge
// comes down; a lifter, until it is down long enough to board), or roll
// straight into a speed
// cylinder that has to hold the ball before it fires it on. The course
// tests, the harness's "drive" line and the board benchmark drive their
// balls with it.

#include "engine/util/Vec3.h"

#include <cstdint>

class Ball;
class Board;
class Path;

namespace harness {

// How far ahead along the locus the driver aims, world units.
constexpr float kDriverLookAhead = 250.0f;

// The point `ahead` units further along the path's key polyline than the
// polyline's point nearest to (x, z), in the ground plane (y is 0). A path
// of fewer than two keys gives its only key, or the origin.
Vec3 PointAhead(const Path& path, float x, float z, float ahead);

// The unit ground direction from `from` toward the locus point ahead; zero
// when the ball stands on it.
Vec3 CourseDirection(const Path& path, const Vec3& from);

// Where the ball should wait, braking, for a machine ahead to let it by;
// false when the way is open (or there is no such machine).
bool WaitPoint(const Board& board, const Ball& ball, Vec3& wait);

// The ground direction to push the ball in: toward the point it waits at
// while a machine bars the way, braking (zero once it stands there), into
// a speed cylinder near it (on the drum's entry side, rolling at its usual
// speed, not yet held by it), else along the course; zero under sideways
// gravity, where the course carries the ball along a wall.
Vec3 DriveDirection(const Board& board, const Ball& ball);

// The joystick position (-1000..1000 each, forward negative) that pushes a
// ball along the ground direction under a race camera of the given yaw: the
// stick's forward is the camera's view across the ground, its right the
// screen's right.
void StickFor(const Vec3& direction, float cameraYawDegrees, int32_t& x, int32_t& y);

}  // namespace harness
