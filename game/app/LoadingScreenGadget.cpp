/*
 * Shows the loading progress, a set of logos and, once loading is complete, a link that leads on.
 * The constructor creates the pictures, starts the music and builds the logo list from the
 * registry; the destructor fades the music out and frees the pictures the screen keeps to itself.
 * Update unlocks the link when mProgress reaches 1, and from then on a click or a controller
 * button ends in Confirm. Draw changes from the swirl to the link on that same value.
 */
#include "game/app/LoadingScreenGadget.h"

#include "engine/audio/MusicModule.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/gui/GadgetManager.h"
#include "engine/util/Color.h"
#include "engine/util/Random.h"
#include "engine/util/RegistrySettings.h"
#include "engine/util/SameText.h"
#include "engine/util/XmlReader.h"
#include "game/app/GameApp.h"
#include "platform/clock/Clock.h"

#include <cctype>
#include <cstdio>
#include <memory>

namespace {

constexpr float kScreenWidth = 800.0f;
constexpr float kScreenHeight = 600.0f;
constexpr float kMusicFadeInSeconds = 2.0f;
constexpr float kMusicFadeOutSeconds = 1.0f;
constexpr uint32_t kMsPerSwirlDegree = 100;
constexpr int32_t kSwirlStartRange = 360;
constexpr const char* kContinueText = "CLICK HERE TO PLAY!";
constexpr const char* kDefaultLogoFile = "textures\\zaravuverizod.png";
// The picture that fills up: its top-left, and the bottom edge it rises from
// (the grey picture's bottom when the pictures are 128 pixels high).
constexpr float kProgressX = 336.0f;
constexpr float kProgressY = 386.0f;
constexpr float kProgressBottom = 514.0f;
constexpr int32_t kSwirlX = 400;
constexpr int32_t kSwirlY = 450;
constexpr int32_t kTextCentreX = 400;
constexpr int32_t kTextTop = 560;
constexpr int32_t kUnderlineY = 585;
constexpr int32_t kUnderlineHeight = 3;

// Leading decimal digits as a number (0 when there are none).
int32_t LeadingNumber(const char* text) {
  // Wider than the result, so that one more digit cannot overflow before the cap is tested.
  // "120px" gives 120, while "-5" gives 0 because the sign stops the loop at once.
  int64_t value = 0;
  for (const char* p = text; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
    value = value * 10 + (*p - '0');
    if (value > INT32_MAX) return INT32_MAX;
  }
  return static_cast<int32_t>(value);
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction

LoadingScreenGadget::LoadingScreenGadget(GameApp* app)
    : LoaderGadget(app), mGameApp(app), mContinueRegion(290.0f, 560.0f, 220.0f, 30.0f) {
  mName = "LoadingScreen Gadget";
  if (Graphics* graphics = app->mGraphics) {
    mProgressPicture = new Sprite(graphics, "Loader.png");
    mProgressGrey = new Sprite(graphics, "Loader(Grey).png");
    mSwirl = new Sprite(graphics, "Loadingswirl.png");
    mBackdrop = new Sprite(graphics, "loaderbkg.png");
  }
  // The app gets these two pictures as well, and the destructor here does not delete them, unlike
  // the grey picture and the swirl. Freeing them there would leave the app with dangling pointers.
  mGameApp->mLoaderPicture = mProgressPicture;
  mGameApp->mLoaderBackdrop = mBackdrop;

  ReadLogos();

  mX = 0.0f;
  mY = 0.0f;
  mW = kScreenWidth;
  mH = kScreenHeight;
  if (mGameApp->mMusicModule != nullptr) {
    mGameApp->mMusicModule->FadeIn("Loading", kMusicFadeInSeconds, true);
  }
  mSwirlAngle = static_cast<float>(Random::Global().Next(kSwirlStartRange));
  mContinueRegion.mEnabled = false;
  mContinueRegion.mHandCursor = true;
  mRegions.Add(&mContinueRegion);
}

LoadingScreenGadget::~LoadingScreenGadget() {
  delete mProgressGrey;
  mProgressGrey = nullptr;
  delete mSwirl;
  mSwirl = nullptr;
  if (mGameApp->mMusicModule != nullptr) mGameApp->mMusicModule->FadeOut(kMusicFadeOutSeconds);
  for (int32_t i = 0; i < mLogos.Count(); ++i) {
    LoadingLogo* logo = static_cast<LoadingLogo*>(mLogos.At(i));
    delete logo->mPicture;
    delete logo;
  }
  mLogos.Clear();
  (void)mRegions.Remove(&mContinueRegion);
}

void LoadingScreenGadget::ReadLogos() {
  RegistrySettings& registry = *mGameApp->mRegistry;
  registry.Open();
  // The numbers must run from LOGO1 without a gap: with LOGO1 and LOGO3 stored, only the first is
  // read.
  for (int32_t n = 1;; ++n) {
    char name[16];
    std::snprintf(name, sizeof(name), "LOGO%d", n);
    if (!registry.HasValue(name)) break;
    // The value is used as text whatever its stored type. One that does not
    // fit with its terminating zero, or cannot be read, gives an empty text.
    char text[kLogoTextBytes] = {};
    uint32_t size = 0;
    // One byte less than the buffer is offered, which keeps room for the terminator written below.
    // After a failure size is 0, so the terminator lands at the start and hides anything partly
    // written.
    if (registry.ReadRaw(name, text, kLogoTextBytes - 1, size) != RegistrySettings::ReadResult::kOk) {
      size = 0;
    }
    text[size < static_cast<uint32_t>(kLogoTextBytes) ? size : kLogoTextBytes - 1] = '\0';
    AddLogo(text);
  }
  registry.Close();

  // AddLogo appends an entry even for an empty text, so the default logo appears only when LOGO1
  // does not exist, not when its value is unreadable.
  if (mLogos.Count() == 0) {
    auto logo = std::make_unique<LoadingLogo>();
    logo->mX = kDefaultLogoX;
    logo->mY = kDefaultLogoY;
    if (mGameApp->mGraphics != nullptr) {
      logo->mPicture = new Sprite(mGameApp->mGraphics, kDefaultLogoFile);
    }
    mLogos.Add(logo.release());
  }
}

void LoadingScreenGadget::AddLogo(const char* text) {
  auto logo = std::make_unique<LoadingLogo>();
  XmlReader reader;
  reader.OpenText(text);
  while (std::unique_ptr<XmlElement> element = reader.NextElement()) {
    const char* tag = element->mTag.Text();
    const char* content = element->mContent.Text();
    if (SameText(tag, "XPOS")) {
      logo->mX = LeadingNumber(content);
    } else if (SameText(tag, "YPOS")) {
      logo->mY = LeadingNumber(content);
    } else if (SameText(tag, "IMAGE")) {
      // The last IMAGE is the one shown; an earlier picture is freed.
      delete logo->mPicture;
      logo->mPicture = mGameApp->mGraphics != nullptr ? new Sprite(mGameApp->mGraphics, content)
                                                      : nullptr;
    }
  }
  mLogos.Add(logo.release());
}

// ---------------------------------------------------------------------------
// Update and input

void LoadingScreenGadget::Update() {
  LoaderGadget::Update();
  // Taken from the clock rather than added up, so the speed of 10 degrees a second does not depend
  // on how often Update runs. The integer division makes the swirl move in whole degrees.
  mSwirlAngle = static_cast<float>(mApp->GetClock().Ticks() / kMsPerSwirlDegree);
  if (mProgress < 1.0f) return;
  // Held at exactly 1, as Draw uses the value as a share of the picture's height and a larger one
  // would push the picture above its place.
  mProgress = 1.0f;
  mContinueRegion.mEnabled = true;
  // The press is taken first: one made while a splash or a dialog is also
  // listed is used up without effect.
  if (mGameApp->AnyButtonPressedNoMouse() && mApp->mGadgets->mGadgets.Count() == 1) Confirm();
}

void LoadingScreenGadget::MouseDown(int32_t x, int32_t y, int32_t button) {
  if (mHoveredRegion == &mContinueRegion && mContinueRegion.mEnabled) Confirm();
}

void LoadingScreenGadget::Confirm() {
  // Once the screen is killed, a further click or controller press must not run OK again.
  if (mKilled) return;
  LoaderGadget::OK();
}

// ---------------------------------------------------------------------------
// Drawing

void LoadingScreenGadget::Draw(Graphics* graphics) {
  LoaderGadget::Draw(graphics);
  if (graphics == nullptr) return;
  const Color white(1.0f, 1.0f, 1.0f, 1.0f);
  // Wipes everything to white, so the order below is the stacking order, from the backdrop up to
  // the logos.
  graphics->Clear(1.0f, 1.0f, 1.0f);

  // Clamping keeps texture filtering from blending in the opposite edge along a picture's border.
  // Each clamped stretch in this method ends by going back to wrapping for the drawing that
  // follows.
  graphics->SetTextureClamp();
  if (mBackdrop != nullptr) mBackdrop->DrawPart(100.0f, 0.0f, 600.0f, 600.0f, Color(1.0f, 1.0f, 1.0f, 0.5f));
  graphics->SetTextureWrap();

  if (mGameApp->mTitleTextLeft != nullptr && mGameApp->mTitleTextRight != nullptr) {
    const Color lettering(1.0f, 1.0f, 1.0f, 0.85f);
    graphics->SetTextureClamp();
    mGameApp->mTitleTextLeft->DrawPart(130.0f, 40.0f, 256.0f, 256.0f, lettering);
    mGameApp->mTitleTextRight->DrawPart(386.0f, 43.0f, 256.0f, 256.0f, lettering);
    graphics->SetTextureWrap();
  }

  graphics->SetTextureClamp();
  if (mProgressGrey != nullptr) mProgressGrey->Draw(kProgressX, kProgressY, white);
  const float p = mProgress;
  if (mProgressPicture != nullptr) {
    const float w = static_cast<float>(mProgressPicture->mWidth);
    const float h = static_cast<float>(mProgressPicture->mHeight);
    // Shows the lowest share p of the picture, growing upward from a fixed bottom edge. With p =
    // 0.25 and h = 128 the strip starts at 514 - 32 = 482, is 32 high and takes the texture from
    // 0.75 to 1; at p = 1 it starts at 386, level with the grey picture.
    mProgressPicture->DrawStretched(kProgressX, kProgressBottom - h * p, w, h * p, 0.0f,
                                    1.0f - p, 1.0f, 1.0f, white);
  }
  if (p < 1.0f) {
    if (mSwirl != nullptr) mSwirl->DrawRotatedAt(kSwirlX, kSwirlY, mSwirlAngle, 1.0f, white);
  } else if (Font* font = mGameApp->mFont16) {
    const bool hovered = mHoveredRegion == &mContinueRegion;
    const Color blue = hovered ? Color(0.0f, 0.0f, 0.5f, 1.0f) : Color(0.0f, 0.0f, 1.0f, 1.0f);
    font->DrawCentered(kContinueText, kTextCentreX, kTextTop, blue);
    // The underline follows the measured width of the text, while the clickable region keeps its
    // fixed 220 by 30 pixels.
    const int32_t width = font->GetWidth(kContinueText);
    graphics->FillRect(kTextCentreX - width / 2, kUnderlineY, width, kUnderlineHeight, blue);
  }

  for (int32_t i = 0; i < mLogos.Count(); ++i) {
    const LoadingLogo* logo = static_cast<const LoadingLogo*>(mLogos.At(i));
    if (logo->mPicture != nullptr) {
      logo->mPicture->Draw(static_cast<float>(logo->mX), static_cast<float>(logo->mY), white);
    }
  }
  graphics->SetTextureWrap();
}
