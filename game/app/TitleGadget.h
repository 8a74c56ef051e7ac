#pragma once
// TitleGadget: the picture behind the menus between games: the title picture
// in four quarters, the title lettering and the version text on a dark blue
// ground. Creating it starts the title song on the GameApp's title music
// player, with its intro after loading and without it (faded in) on every
// later return to the menus; deleting it fades the song out.
//
// GameApp::ShowTitle makes one, keeps it as mTitleScreen and adds it before
// the menus, so the menus draw over it. Its rectangle is empty: it is never
// under the mouse and takes no input. GameApp::EndGame kills it when a game
// starts.

#include "engine/gui/Gadget.h"

class GameApp;
class Graphics;

class TitleGadget : public Gadget {
 public:
  // The intro version of the song plays at once at full volume; the other
  // one fades in over two seconds. Both loop.
  TitleGadget(GameApp* app, bool withIntro);
  // Fades the title song out over a second, unless another title backdrop
  // has already taken over the song.
  ~TitleGadget() override;

  void Update() override {}
  void Draw(Graphics* graphics) override;

  GameApp* mGameApp;  // the game application; not owned
};
