/*
 * Provides what the board's overlays share: a hold on the board's blocking count, a frame counter,
 * press detection, and drawing helpers for panel, headline and text. The constructor raises the
 * count, and Release lowers it when the duration has passed or the overlay is destroyed.
 * LoadRacePicture stands apart and loads a picture, or none if it cannot be read.
 */
#include "game/core/Overlay.h"

#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/input/PlayerController.h"
#include "engine/report/DebugLog.h"
#include "engine/util/Format.h"
#include "game/app/GameApp.h"
#include "game/core/Board.h"
#include "platform/files/Files.h"
#include "platform/image/ImageDecoder.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int32_t kAnyButton = -1;

}  // namespace

Overlay::Overlay(Board* board, PlayerSlot* player)
    : mBoard(board), mPlayer(player), mGameApp(board != nullptr ? board->mGameApp : nullptr) {
  if (mBoard != nullptr) ++mBoard->mBlockingCount;
}

Overlay::~Overlay() { Release(); }

// Both Update and the destructor can end up here, so mBlocking makes sure that one overlay lowers
// the count once at most.
void Overlay::Release() {
  if (!mBlocking) return;
  mBlocking = false;
  if (mBoard != nullptr && mBoard->mBlockingCount > 0) --mBoard->mBlockingCount;
}

void Overlay::Update() {
  ++mFrame;
  // With a duration of 100 the release comes when mFrame reaches 101.
  if (mFrame > mDuration && mBlocking) Release();
}

bool Overlay::AnyPress() {
  if (mGameApp == nullptr) return false;
  for (int32_t slot = 0; slot < kControllerSlotCount; ++slot) {
    PlayerController* controller = mGameApp->mControllers[slot];
    // A slot whose latch is not yet 0 is passed over, so a press just taken is not reported again
    // at once. The search ends at the first pressed slot and leaves the others unlatched.
    if (mGameApp->mButtonLatch[slot] == 0 && controller != nullptr &&
        controller->IsButtonDown(kAnyButton)) {
      mGameApp->mButtonLatch[slot] = GameApp::kLatchHold;
      return true;
    }
  }
  return false;
}

int32_t Overlay::CountUp(int32_t value, int32_t target) {
  // A value already past the target drops straight to it, and the last step is shortened so the
  // count ends exactly there.
  if (value >= target) return target;
  return std::min(value + kCountStep, target);
}

void Overlay::DrawPanel(float alpha) {
  if (mGameApp == nullptr || mGameApp->mBlueBlot == nullptr) return;
  mGameApp->mBlueBlot->DrawPart(40, 25, 702, 569, Color(1.0f, 1.0f, 1.0f, alpha));
}

void Overlay::DrawHeadline(float band, const char* text, int32_t x, int32_t y) {
  if (mGameApp == nullptr || mGameApp->mGraphics == nullptr) return;
  // band is the bar's left edge: at 0 it spans x 0 to 800, at 800 it starts where that span ends.
  // The text does not move with it.
  mGameApp->mGraphics->FillColorRect(band, 35, 800, 50, Color(1.0f, 1.0f, 0.0f, 1.0f));
  DrawShadowTextCentered(mGameApp->mFont28, x, y, text, 3, 3, kOverlayWhite, kOverlayShadow);
}

void Overlay::Text28(const char* text, int32_t x, int32_t y, const Color& color, int align) {
  if (mGameApp == nullptr) return;
  Font* font = mGameApp->mFont28;
  // The sign of align says what x means: the right end of the text when positive, its centre at 0,
  // its left end when negative.
  if (align > 0) {
    DrawShadowTextRight(font, x, y, text, 3, 3, color, kOverlayShadow);
  } else if (align == 0) {
    DrawShadowTextCentered(font, x, y, text, 3, 3, color, kOverlayShadow);
  } else {
    DrawShadowText(font, x, y, text, 3, 3, color, kOverlayShadow);
  }
}

void Overlay::DrawCountedTime(int32_t time, int32_t right, int32_t y, const Color& color) {
  if (mGameApp == nullptr) return;
  // Time is in hundredths and is cut, not rounded: 1239 shows as 12 and .3. The whole part ends at
  // the given x and the smaller decimal starts there. Negative times show as 0.0.
  const int32_t shown = std::max(time, 0);
  DrawShadowTextRight(mGameApp->mFont28, right, y, Format("%d", shown / 100), 3, 3, color,
                      kOverlayShadow);
  DrawShadowText(mGameApp->mFont14, right, y + 20, Format(".%.1d", (shown / 10) % 10), 3, 3, color,
                 kOverlayShadow);
}

std::unique_ptr<Sprite> LoadRacePicture(GameApp* app, const char* file) {
  if (app == nullptr || app->mGraphics == nullptr) return nullptr;
  bool hasMips = false;
  const std::string folder = Texture::FindFolder(
      app->mGraphics->OptionText(), file, [](const std::string& path) { return plat::FileExists(path); },
      &hasMips);
  std::vector<uint8_t> bytes;
  plat::DecodedImage image;
  // This text stands if the file does not exist. A file that exists but cannot be read replaces it
  // with the system's error, and a failed decode can put its own message there.
  std::string error = "no such file";
  const bool read = plat::ReadWholeFile(folder + file, bytes);
  if (!read && plat::FileExists(folder + file)) error = plat::LastFileError();
  // The decoded image serves only as a test; the Sprite is then made from the file name. Callers
  // must accept null.
  if (!read || !plat::DecodeImage(bytes.data(), bytes.size(), &image, &error)) {
    DebugPrint("Race picture %s could not be loaded (%s); shown without it", file, error.c_str());
    return nullptr;
  }
  return std::make_unique<Sprite>(app->mGraphics, file);
}
