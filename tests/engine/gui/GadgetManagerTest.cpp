// The gadget manager's passes, hit tests, removal and focus.

#include "tests/engine/app/AppFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using plat::MessageKind;
using testing_app::AppHarness;
using testing_app::LogGadget;
using Log = std::vector<std::string>;

// A gadget whose update runs a given action (once).
class ActionGadget : public LogGadget {
 public:
  ActionGadget(App* app, const char* name, Log* log, std::function<void()> action)
      : LogGadget(app, name, 0, 0, 0, 0, log), mAction(std::move(action)) {}  // never hit
  void Update() override {
    LogGadget::Update();
    Add("update");
    if (mAction) {
      auto action = std::move(mAction);
      mAction = nullptr;
      action();
    }
  }
  std::function<void()> mAction;
};

TEST(GadgetManager, KillAndAddDuringTheUpdatePass) {
  AppHarness h;
  Log& log = h.log;
  GadgetManager& manager = *h.app.mGadgets;
  ActionGadget* a = nullptr;
  ActionGadget* b = nullptr;
  a = new ActionGadget(&h.app, "A", &log, [&] {
    // A kills the gadget after it and itself, and adds a new one.
    b->Kill();
    a->Kill();
    manager.AddGadget(new ActionGadget(&h.app, "D", &log, nullptr));
  });
  b = new ActionGadget(&h.app, "B", &log, nullptr);
  auto* c = new ActionGadget(&h.app, "C", &log, nullptr);
  manager.AddGadget(a);
  manager.AddGadget(b);
  manager.AddGadget(c);
  log.clear();

  manager.Update();
  // B is skipped once killed; D, appended during the pass, is updated in it;
  // the killed gadgets are deleted by the removal pass of the same update.
  EXPECT_EQ(log, (Log{"A update", "C update", "D update", "A deleted", "B deleted"}));
  ASSERT_EQ(manager.mGadgets.Count(), 2);
  EXPECT_EQ(static_cast<Gadget*>(manager.mGadgets.At(0)), c);
  EXPECT_STREQ(h.app.mCurrentOperation, "Update");

  // A killed gadget is not drawn, a frozen one is, and a frozen one is not
  // updated.
  c->mFrozen = true;
  log.clear();
  manager.Update();
  EXPECT_EQ(log, (Log{"D update"}));
  const int drawsBefore = c->draws;
  manager.Draw(nullptr);
  EXPECT_EQ(c->draws, drawsBefore + 1);
}

TEST(GadgetManager, AddingTwiceIsIgnoredAndKillingTwiceRemovesOnce) {
  AppHarness h;
  GadgetManager& manager = *h.app.mGadgets;
  LogGadget* a = h.AddGadget("A", 100, 100, 10, 10);  // away from the mouse
  manager.AddGadget(a);
  EXPECT_EQ(manager.mGadgets.Count(), 1);
  a->Kill();
  a->Kill();
  h.log.clear();
  manager.Update();
  EXPECT_EQ(h.log, (Log{"A deleted"}));
  EXPECT_EQ(manager.mGadgets.Count(), 0);
}

TEST(GadgetManager, HitTestsOverlapModalAndKilled) {
  AppHarness h;
  GadgetManager& manager = *h.app.mGadgets;
  LogGadget* back = h.AddGadget("Back", 0, 0, 800, 600);
  LogGadget* front = h.AddGadget("Front", 100, 100, 100, 100);
  EXPECT_EQ(manager.GadgetAt(150, 150), front) << "the later one is on top";
  EXPECT_EQ(manager.GadgetAt(200, 150), back) << "right edge is outside";
  EXPECT_EQ(manager.GadgetAt(-1, 0), nullptr);
  front->Kill();
  EXPECT_EQ(manager.GadgetAt(150, 150), front) << "killed gadgets are still hit until removed";

  LogGadget* dialog = h.AddGadget("Dialog", 300, 200, 200, 100);
  manager.mModalGadget = dialog;
  EXPECT_EQ(manager.GadgetAt(350, 250), dialog);
  EXPECT_EQ(manager.GadgetAt(10, 10), nullptr) << "outside a modal dialog nothing is hit";
  h.log.clear();
  h.Send(MessageKind::ButtonDown, 8, 8, 0);
  h.Send(MessageKind::ButtonUp, 8, 8, 0);
  EXPECT_TRUE(h.log.empty());
}

TEST(GadgetManager, RemovalClearsHoverModalCaptureAndFocus) {
  AppHarness h;
  GadgetManager& manager = *h.app.mGadgets;
  LogGadget* menu = h.AddGadget("Menu", 0, 0, 800, 600);
  LogGadget* dialog = h.AddGadget("Dialog", 0, 0, 400, 300);
  menu->SetFocus(true);
  dialog->SetFocus(true);
  manager.mModalGadget = dialog;
  h.Send(MessageKind::MouseMove, 80, 80);
  h.Send(MessageKind::ButtonDown, 80, 80, 0);
  ASSERT_EQ(manager.mHoverGadget, dialog);
  ASSERT_EQ(h.app.mCapturedGadget, dialog);
  EXPECT_EQ(manager.mFocusStack.Count(), 1);

  dialog->Kill();
  h.log.clear();
  manager.Update();
  EXPECT_EQ(manager.mModalGadget, nullptr);
  EXPECT_EQ(h.app.mCapturedGadget, nullptr);
  EXPECT_FALSE(h.windows.Captured());
  EXPECT_EQ(manager.mFocusGadget, menu) << "the focus returns to the menu";
  EXPECT_EQ(manager.mFocusStack.Count(), 0);
  // The mouse was moved off every gadget: nothing is hovered until it moves.
  EXPECT_EQ(manager.mHoverGadget, nullptr);
  EXPECT_NE(std::find(h.log.begin(), h.log.end(), "Dialog leave"), h.log.end());
  EXPECT_EQ(h.log.back(), "Dialog deleted");
  h.Send(MessageKind::MouseMove, 80, 80);
  EXPECT_EQ(manager.mHoverGadget, menu);
}

TEST(GadgetManager, FocusStackRules) {
  AppHarness h;
  GadgetManager& manager = *h.app.mGadgets;
  LogGadget* a = h.AddGadget("A", 0, 0, 1, 1);
  LogGadget* b = h.AddGadget("B", 0, 0, 1, 1);
  a->SetFocus(true);
  b->SetFocus(true);
  a->SetFocus(false);  // A has no focus: nothing happens
  EXPECT_EQ(manager.mFocusGadget, b);
  b->SetFocus(false);
  EXPECT_EQ(manager.mFocusGadget, a);
  a->SetFocus(false);
  EXPECT_EQ(manager.mFocusGadget, nullptr) << "none was never stacked";

  // Taking the focus twice stacks the gadget itself; giving it back once
  // leaves it holding the focus, from the stack.
  a->SetFocus(true);
  a->SetFocus(true);
  a->SetFocus(false);
  EXPECT_EQ(manager.mFocusGadget, a);
  a->SetFocus(false);
  EXPECT_EQ(manager.mFocusGadget, nullptr);
}

TEST(GadgetManager, ChildrenFollowTheirParent) {
  AppHarness h;
  GadgetManager& manager = *h.app.mGadgets;
  auto* parent = new LogGadget(&h.app, "Parent", 0, 0, 10, 10, &h.log);
  auto* child = new LogGadget(&h.app, "Child", 0, 0, 10, 10, &h.log);
  parent->mChildren.Add(child);
  manager.AddGadget(parent);
  EXPECT_EQ(manager.mGadgets.Count(), 2);
  EXPECT_EQ(child->mManager, &manager);
  child->SetFocus(true);
  parent->Kill();
  manager.Update();
  EXPECT_EQ(manager.mGadgets.Count(), 0);
  EXPECT_EQ(child->mManager, nullptr);
  EXPECT_EQ(manager.mFocusGadget, nullptr);
  delete child;  // children are not owned by the manager once taken out
}

TEST(GadgetManager, DestructorDeletesWhatIsListed) {
  Log log;
  {
    AppHarness h;
    h.AddGadget("A", 0, 0, 1, 1);
    h.AddGadget("B", 0, 0, 1, 1);
    h.log.clear();
    delete h.app.mGadgets;
    h.app.mGadgets = new GadgetManager(&h.app);
    log = h.log;
  }
  EXPECT_EQ(log, (Log{"A deleted", "B deleted"}));
}

}  // namespace
