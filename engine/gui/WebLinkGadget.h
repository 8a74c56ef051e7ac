#pragma once
// An invisible gadget that opens a link in the user's browser when it is
// added and ends itself: at once on any change of activation (the browser
// took the focus, or it came back), or when its countdown runs out. A link
// that cannot be opened ends it at the next update.

#include "engine/gui/Gadget.h"

#include <string>

class WebLinkGadget : public Gadget {
 public:
  // `countdown`: updates to wait for an activation change before giving up.
  WebLinkGadget(App* app, const char* link, int32_t countdown);

  void Update() override;
  void Notify(bool flag) override;
  void OnAdded(GadgetManager* manager) override;

  // Called just before the kill that an activation change causes.
  virtual void OnActivationChange() {}
  // Called just before the kill when the countdown runs out.
  virtual void OnCountdownEnd() {}

  std::string mLink;   // the link text; owned copy
  int32_t mCountdown;  // updates left
};
