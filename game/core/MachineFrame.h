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

class Matrix;
class MeshCollision;

// Points every node of the tree at `matrix` (the machine's own), so that the
// collision moves with the machine; the tree's own matrix stays unused.
void ShareMachineMatrix(MeshCollision& collision, Matrix* matrix);
