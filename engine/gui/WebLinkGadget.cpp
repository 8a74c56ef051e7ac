/*
 * Opens a link when listed, then kills itself once its countdown ends or a notification arrives.
 */
#include "engine/gui/WebLinkGadget.h"

#include "platform/window/LinkOpener.h"

WebLinkGadget::WebLinkGadget(App* app, const char* link, int32_t countdown)
    : Gadget(app), mLink(link ? link : ""), mCountdown(countdown) {
  mX = -1.0f;
  mY = -1.0f;
  mW = 1.0f;
  mH = 1.0f;
}

void WebLinkGadget::Update() {
  const int32_t before = mCountdown;
  --mCountdown;
  if (before <= 1) {
    OnCountdownEnd();
    Kill();
  }
}

void WebLinkGadget::Notify(bool flag) {
  OnActivationChange();
  Kill();
}

void WebLinkGadget::OnAdded(GadgetManager* manager) {
  Gadget::OnAdded(manager);
  // If opening fails, a countdown of 1 makes the next update end the gadget.
  if (!plat::OpenLink(mLink.c_str())) mCountdown = 1;
}
