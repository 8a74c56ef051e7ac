#pragma once
// PracticeMenu: the list of the twelve races, the base of the time-trial
// and party-race lists. Races 1 to 3 are always open; races 4 to 12 are
// offered only once their unlock is set, and otherwise stand as grey rows
// with the padlock whose choice explains how to open them. An open row has
// the race index ("0" .. "11") as its id and the race's picture as its
// icon; "PREVIOUS MENU" ("BACK") ends the list.
//
// Used as it stands it is the practice list that a practice run returns
// to: a race starts a practice run of it, BACK opens a new game menu. The
// subclasses give the list its name, title, page and choices.
//
// Created with new and handed to GadgetManager::AddGadget, like every menu.

#include "game/app/SimpleMenu.h"

#include <cstdint>
#include <memory>

class GameApp;
class Graphics;
class Sprite;

class PracticeMenu : public SimpleMenu {
 public:
  static constexpr int32_t kRaceRowCount = 12;

  // The race rows, each open one with its picture loaded here.
  explicit PracticeMenu(GameApp* app);
  ~PracticeMenu() override;

  // The page without a side picture, then the menu panel.
  void Draw(Graphics* graphics) override;
  // A locked row explains itself; BACK leads to a new game menu; a race
  // index starts a practice run of that race.
  void OnItemChosen(const char* id) override;

  // The unlock explanation for a row id beginning with "LOCKED" (any case):
  // an okay dialog over this menu, which stays. False for any other id.
  bool OpenLockedMessage(const char* id);
  // The same for any list: "NOT UNLOCKED!" with `text`, a format in which
  // every %s is the locked row's name (the id after "LOCKED ").
  static bool OpenLockedMessage(GameApp* app, const char* id, const char* text);
  // The race index of an open row's id: its decimal number 0..11, or -1
  // for any other id.
  static int32_t RaceIndexOfId(const char* id);
  // The ground of the race and arena lists and the difficulty page: culling
  // off, the screen cleared (the lists' dark blue unless told), the loading
  // screen's backdrop mirrored over the left part, the yellow bars, and
  // texture addressing clamped for the side pictures.
  static void DrawPageGround(GameApp* app, Graphics* graphics, float clearRed = 0.25f,
                             float clearGreen = 0.25f, float clearBlue = 0.5f);

 protected:
  // What a race list does with a chosen row before it starts anything: a
  // locked row explains itself and BACK leads to a new game menu (both -1);
  // an open race row closes the list, seats player 1 and gives the race's
  // index. -1 for any other id.
  int32_t TakeRaceChoice(const char* id);
  // DrawPageGround for this list.
  void BeginPage(Graphics* graphics);
  // Addressing back to wrap, then the menu panel.
  void EndPage(Graphics* graphics);

 public:
  std::unique_ptr<Sprite> mRacePictures[kRaceRowCount];  // by race index; none where a file failed
};
