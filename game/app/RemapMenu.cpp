/*
 * Lists the six key rows from one table and rebinds a key through a small state machine that
 * Update steps. OnItemChosen stores a pointer to the chosen binding and raises mCapturing and
 * mWaitingForRelease; Update then waits for the release, writes the first pressed code through
 * that pointer and has ShowBindings replace the prompt. While mCapturing is set, mouse and
 * navigation calls are dropped, so the selection cannot move during a capture.
 */
#include "game/app/RemapMenu.h"

#include "engine/input/InputManager.h"
#include "engine/input/Keyboard.h"
#include "engine/util/Format.h"
#include "engine/util/SameText.h"
#include "game/app/GameApp.h"
#include "game/app/OptionsMenu.h"


namespace {

const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Color kBackColour(0.75f, 1.0f, 0.75f, 1.0f);

constexpr int32_t kRowFontMinWidth = 350;  // least inner width of the panel
constexpr int32_t kKeyboardSlot = static_cast<int32_t>(ControllerSlot::Keyboard);

// One key row: its id, its caption (the spaces line the names up in the
// menu's font) and the binding it sets.
struct KeyRow {
  const char* id;
  const char* caption;
  const char* bound;      // with the key's name
  const char* capturing;  // while the key is awaited
  // A pointer to member names a Keyboard field without needing a Keyboard; ->* applies it to the
  // current one, both to read a code and to take the address a capture writes to.
  int32_t Keyboard::*binding;
};

const KeyRow kKeyRows[] = {
    {"UP", "Key Up:", "Key Up:           %s", "Key Up:           ...PRESS KEY...", &Keyboard::mUp},
    {"DOWN", "Key Down:", "Key Down:  %s", "Key Down:  ...PRESS KEY...", &Keyboard::mDown},
    {"LEFT", "Key Left:", "Key Left:       %s", "Key Left:       ...PRESS KEY...", &Keyboard::mLeft},
    {"RIGHT", "Key Right:", "Key Right:   %s", "Key Right:   ...PRESS KEY...", &Keyboard::mRight},
    {"ACTION1", "Key Action1:", "Key Action1:    %s", "Key Action1:    ...PRESS KEY...",
     &Keyboard::mAction1},
    {"ACTION2", "Key Action2:", "Key Action2:   %s", "Key Action2:   ...PRESS KEY...",
     &Keyboard::mAction2},
};

bool IsActionRow(const KeyRow& row) {
  return row.binding == &Keyboard::mAction1 || row.binding == &Keyboard::mAction2;
}

}  // namespace

RemapMenu::RemapMenu(GameApp* app, OptionsMenu* optionsMenu)
    : SimpleMenu(app), mOptionsMenu(optionsMenu) {
  mName = "Remap Menu";
  mTitle = "Remap Keyboard";
  mFont = app->mFont16;
  // SetItemText does not ask for a layout, so the panel does not widen when a row changes to its
  // capture prompt; this minimum holds whatever the key names measure.
  mMinWidth = kRowFontMinWidth;
  mRegionOffsetY = 1;
  // The two loops rely on the order of kKeyRows: indices 0 to 3 are the directions, 4 and 5 the
  // actions.
  for (int i = 0; i < 4; ++i) AddItem(kKeyRows[i].caption, kKeyRows[i].id, kWhite);
  AddSpacer(5);
  for (int i = 4; i < 6; ++i) AddItem(kKeyRows[i].caption, kKeyRows[i].id, kWhite);
  AddSpacer(10);
  AddItem("BACK", "BACK", kBackColour);
  ShowBindings();
}

RemapMenu::~RemapMenu() {
  if (mOptionsMenu != nullptr) mOptionsMenu->RemapClosed();
}

Keyboard* RemapMenu::GetKeyboard() const {
  return mGameApp->mInput != nullptr ? mGameApp->mInput->mKeyboard : nullptr;
}

void RemapMenu::ShowBindings() {
  const Keyboard* keyboard = GetKeyboard();
  if (keyboard == nullptr) return;  // no keyboard: the rows keep their captions
  for (const KeyRow& row : kKeyRows) {
    SetItemText(Format(row.bound, keyboard->KeyName(keyboard->*row.binding)), row.id);
  }
}

void RemapMenu::Update() {
  if (!mCapturing) {
    SimpleMenu::Update();
    return;
  }
  Keyboard* keyboard = GetKeyboard();
  if (keyboard == nullptr || mCaptureBinding == nullptr) {
    mCapturing = false;
    return;
  }
  if (mWaitingForRelease) {
    // The key that chose the row (and any other) must be up first; the
    // capture itself starts with the next update.
    if (!keyboard->IsAnyKeyDown()) mWaitingForRelease = false;
    return;
  }
  // The scan runs upward and stops at the first hit: with codes 30 and 44 both down, 30 is bound.
  for (int32_t code = 0; code < plat::kKeyCount; ++code) {
    if (!keyboard->IsKeyDown(code)) continue;
    *mCaptureBinding = code;
    mCapturing = false;
    mCaptureBinding = nullptr;
    ShowBindings();
    // The bound key, still down, is no confirm.
    mGameApp->mButtonLatch[kKeyboardSlot] = GameApp::kLatchHold;
    return;
  }
}

void RemapMenu::MouseMove(int32_t x, int32_t y) {
  if (mCapturing) return;
  SimpleMenu::MouseMove(x, y);
}

void RemapMenu::MouseDown(int32_t x, int32_t y, int32_t button) {
  if (mCapturing) return;
  SimpleMenu::MouseDown(x, y, button);
}

void RemapMenu::KeyDown(int32_t code) {
  if (mCapturing) return;
  SimpleMenu::KeyDown(code);
}

void RemapMenu::OnItemChosen(const char* id) {
  if (id == nullptr) return;
  if (SameText(id, "BACK")) {
    // Members are still used after Kill, so the object must outlive this handler. Clearing
    // mOptionsMenu below keeps the destructor from calling RemapClosed a second time.
    Kill();
    if (mOptionsMenu != nullptr) {
      mOptionsMenu->RemapClosed();
      mOptionsMenu = nullptr;
    }
    return;
  }
  Keyboard* keyboard = GetKeyboard();
  if (keyboard == nullptr) return;
  for (const KeyRow& row : kKeyRows) {
    if (!SameText(id, row.id)) continue;
    SetItemText(row.capturing, row.id);
    // This points into the Keyboard itself, so the new code takes effect as soon as Update writes
    // it.
    mCaptureBinding = &(keyboard->*row.binding);
    mCapturing = true;
    mWaitingForRelease = true;
    if (IsActionRow(row)) mGameApp->mButtonLatch[kKeyboardSlot] = GameApp::kLatchHold;
    return;
  }
}
