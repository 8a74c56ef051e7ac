#pragma once
// DizzyRaceBoard: race 4, "DIZZY RACE": tar pits with bubbling tar, sticky
// gluebies, tilting tippers, a turning water wheel that carries balls round
// and a swirl (a turning disc) that carries balls and flings them off.
// Reaching the race at NORMAL or FRENZIED outside practice opens it in the
// race menus.
//
// The board loads the tipper, gluebie, wheel and swirl worlds with itself.
// The wheel and the swirl are placed once, at the first "WATERWHEEL" and
// "SWIRL" spots; from then on the board's placed-object lists own them (and
// their collisions, which follow their matrices). Tippers and gluebies are
// built per spot, not at PIPSQUEAK.
//
// The wheel turns about X through its spot, the swirl about Y. Balls keep
// their on-the-wheel and on-the-swirl marks in contact flags 0 and 1, and
// the swirl's release countdown and carried speed in board state bytes
// 0..3 and 4..7.

#include "game/core/Board.h"
#include "engine/util/Vec3.h"

#include <cstdint>
#include <memory>
#include <vector>

class Gluebie;
class SoundVoice;

class DizzyRaceBoard : public Board {
 public:
  static constexpr int32_t kRaceNumber = 4;
  static constexpr uint8_t kOnWheel = 0;   // contact flag
  static constexpr uint8_t kOnSwirl = 1;   // contact flag
  static constexpr int32_t kSwirlRelease = 5;  // updates off the swirl before the speed floor

  explicit DizzyRaceBoard(GameApp* app);
  // Stops the creak.
  ~DizzyRaceBoard() override;

  // The base update, then (unless the only player's ball is frozen) the tar
  // bubbles, the glue, the tar, the wheel and the swirl.
  void Update() override;
  // The world "levels\level3" and its collision, the base level start, the
  // placements, the tar-bubble places.
  void LoadLevel() override;
  // "N:WATERWHEEL", "N:WHEELEMBED" and "N:SWIRL", then the base table.
  void OnTrigger(Ball* ball, const GroupContact& contact) override;
  // "TIPPER", "WATERWHEEL", "SWIRL", "GLUEBIE".
  void CreatePlacedObject(const char* name, MeshWorld*& render, MeshCollision*& collision,
                          Spot& spot) override;

  // The steps of Update, in their order.
  void BubbleTar();
  void ApplyGlue();
  void SinkTar();
  void TurnWheel();
  void TurnSwirl();

  // A ball's swirl countdown and carried speed (x 10000).
  static int32_t SwirlCountdown(const Ball& ball);
  static int32_t SwirlSpeed(const Ball& ball);

  PointerList mGluebies;                            // Gluebie machines (in the placed objects)
  std::vector<Vec3> mTarBubbles;                    // places of the world's "TarBubble" groups
  MeshWorld* mTipperMesh = nullptr;                 // template of the tippers, in mMachineMeshes
  MeshCollision* mTipperCollision = nullptr;        // template of their collisions
  MeshWorld* mGluebieMesh = nullptr;                // template of the gluebies
  std::unique_ptr<MeshWorld> mWheelMesh;            // the wheel until it is placed
  std::unique_ptr<MeshCollision> mWheelCollision;   // its collision until then
  MeshWorld* mWheel = nullptr;                      // the wheel, wherever it is owned
  Vec3 mWheelPosition;                              // the WATERWHEEL spot: its axle
  float mWheelAngle = 0.0f;                         // degrees; -0.5 per update
  float mWheelStep = 0.5f;                          // degrees the wheel carries a ball per update
  std::unique_ptr<MeshWorld> mSwirlMesh;            // the swirl until it is placed
  std::unique_ptr<MeshCollision> mSwirlCollision;   // its collision until then
  MeshWorld* mSwirl = nullptr;                      // the swirl, wherever it is owned
  Vec3 mSwirlPosition;                              // the SWIRL spot: its centre
  float mSwirlAngle = 0.0f;                         // degrees
  SoundVoice* mCreakVoice = nullptr;                // the wheel's looping creak, or none; the sound's
};
