#pragma once
// What every level machine shares (a machine is a MeshWorld that keeps its
// board and overrides Update, and sometimes Draw; there is no class for the
// family). Poses are products of elementary matrices in the order written
// (row vectors), angles in degrees, and a machine's solid shape follows
// every transform the machine gives itself because its collision tree
// points at the machine's own matrix.
//
// Ownership: the board's mOwnedObjects owns the machines and its
// mEntityCollisions their collision trees, which are attached to the
// level's collision. A machine that deletes its own collision detaches it
// from the level first.

#include "engine/util/Vec3.h"
#include "game/app/GameSounds.h"

#include <vector>

class Board;
class GroupContact;
class Matrix;
class MeshCollision;
class MeshWorld;
class SoundVoice;

// Points every node of the tree at `matrix` (the machine's own), so that the
// collision moves with the machine; the tree's own matrix stays unused.
void ShareMachineMatrix(MeshCollision& collision, Matrix* matrix);

// Whether the contact is with a node of `tree`: a tree built from a machine
// has the machine as every node's root, an instance tree itself. Null
// either way gives false.
bool ContactTouches(const GroupContact& contact, const MeshCollision* tree);

// One of the App's sounds at a point of the level, at the volume times the
// distance attenuation to the nearest listener; nothing without it.
void PlayMachineSound(const Board& board, GameSound sound, const Vec3& at, float volume);
// The same at a volume the machine has scaled itself.
void PlayMachineSound(const Board& board, GameSound sound, float volume);
// SoundManager::VolumeAt the point: 1 near a listener, 0 far off or
// without a sound manager.
float MachineVolumeAt(const Board& board, const Vec3& at);
// The voice the sound's next play would take (for a machine that loops or
// restarts a voice itself), or none without a sound device or voices.
SoundVoice* NextMachineVoice(const Board& board, GameSound sound);

// The centre of the bounding box of every drawn group of the world tree
// whose name begins with `prefix` (any case), in the world's space, in tree
// order: where a board uses the place of a named group.
std::vector<Vec3> GroupCentres(MeshWorld& world, const char* prefix);
