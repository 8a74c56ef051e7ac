#pragma once
// TimeTrialResultOverlay: the end of a time trial. Building it keeps the
// better of the race's best time and this run. It counts the run's time,
// the best time and the weasel's time up, grants the awards the time earns
// (the weasel at frame 480, then bronze, silver and gold at 845, 900 and
// 955), each with a sound and a ring of stars, lists the broken and dizzied
// balls and the award times, and waits for a press after frame 1010.

#include "engine/util/Blinker.h"
#include "engine/util/ObjectList.h"
#include "game/core/FadingParticle.h"
#include "game/core/Overlay.h"

#include <cstdint>
#include <memory>

class Sprite;

class TimeTrialResultOverlay : public Overlay {
 public:
  static constexpr int32_t kWaitFrame = 1010;  // waits for a press after this frame
  static constexpr int32_t kFastSteps = 51;

  TimeTrialResultOverlay(PlayerSlot* player, Board* board);
  ~TimeTrialResultOverlay() override;

  void Update() override;
  void Draw(Graphics* graphics) override;

 private:
  void Step();
  // Grants the award (once, never taken away) with its sound and ring.
  void Award(int32_t medal, int32_t awardTime, float x, float y, float radius);
  // The race's medal row, or none outside race numbers 1..20.
  uint8_t* Medals() const;

 public:
  std::unique_ptr<Sprite> mWeaselPicture;  // "textures\ranks\weasel.png", or none
  int32_t mCountedTime = 0;                // shown run time
  int32_t mCountedBest = 0;                // shown best time
  int32_t mCountedWeasel = 0;              // shown weasel time
  int32_t mBestTime = 0;                   // the race's best time after this run
  float mPictureSlide = 800.0f;
  float mPanelAlpha = 0.0f;
  float mBand = 800.0f;
  Blinker mBlinker{50};
  ObjectList<FadingParticle> mParticles;   // the award rings, owned
  bool mFast = false;                      // 51 steps per update once any press came
  bool mWaiting = false;                   // waits for the closing press
  bool mEarned[4] = {};                    // which award times the run met, by Medal index
};
