#pragma once
// Effect: a small short-lived object a board keeps in its effect list
// (Board::mEffects): particles of breaking balls and machines, tar bubbles
// and drops. The list updates every effect once per update and deletes one
// whose Update returns false; the board draws the list with the world. An
// overlay may keep a list of its own. Every effect holds the GameApp for its
// assets.

class GameApp;
class Graphics;

class Effect {
 public:
  explicit Effect(GameApp* owner) : mOwner(owner) {}
  Effect(const Effect&) = delete;
  Effect& operator=(const Effect&) = delete;
  virtual ~Effect();

  // True while the effect lives; the base is over at once.
  virtual bool Update() { return false; }
  // The base draws nothing.
  virtual void Draw(Graphics* graphics) {}

  GameApp* mOwner;  // the application, for the assets; not owned
};
