/*
 * Checks how a tree of TFmxObject nodes handles ownership, child order, reparenting and lookup.
 * Nodes come from Make, which takes an owner, a parent and a name; owner and parent are separate
 * links and either may be null. Probe counts its destructions in one static counter and logs the
 * children it gains and loses, so the tests can check order as well as numbers.
 */
#include <gtest/gtest.h>

#include "framework/control3d.h"
#include "framework/object.h"

namespace {

// Counts destructions and records child notifications.
struct Probe : TFmxObject {
  using TFmxObject::TFmxObject;
  static inline int destroyed = 0;
  std::vector<std::string> log;
  ~Probe() override { ++destroyed; }
  void DoAddObject(TFmxObject* c) override {
    TFmxObject::DoAddObject(c);
    // The name must be set before the child is attached, or the log would hold "add " with nothing
    // after it.
    log.push_back("add " + c->Name);
  }
  void DoRemoveObject(TFmxObject* c) override {
    TFmxObject::DoRemoveObject(c);
    log.push_back("remove " + c->Name);
  }
};

TEST(ObjectTree, OwnerFreesWhatItOwnsAndParentFreesItsChildren) {
  // The counter is static and outlives each test, so it starts again from zero here.
  Probe::destroyed = 0;
  auto* owner = new Probe(nullptr);
  auto* parent = TFmxObject::Make<Probe>(owner, nullptr, "parent");
  TFmxObject::Make<Probe>(owner, parent, "owned-child");
  TFmxObject::Make<Probe>(nullptr, parent, "unowned-child");
  TFmxObject::Make<Probe>(owner, nullptr, "owned-alone");
  delete owner;
  // The five are owner, parent, owned-child, unowned-child and owned-alone. unowned-child is
  // reached only through its parent, while owned-child hangs from both links and must still be
  // freed once.
  EXPECT_EQ(Probe::destroyed, 5);
}

TEST(ObjectTree, ChildrenKeepOrderAndNotifyTheParent) {
  Probe root;
  auto* a = TFmxObject::Make<Probe>(nullptr, &root, "a");
  TFmxObject::Make<Probe>(nullptr, &root, "b");
  TFmxObject::Make<Probe>(nullptr, &root, "c");
  ASSERT_EQ(root.ChildrenCount(), 3);
  EXPECT_EQ(root.Children()[1]->Name, "b");
  delete a;  // leaving through destruction notifies too
  EXPECT_EQ(root.Children()[0]->Name, "b");
  EXPECT_EQ(root.log, (std::vector<std::string>{"add a", "add b", "add c", "remove a"}));
}

TEST(ObjectTree, ReparentingMovesToTheEndOfTheNewParent) {
  Probe p1, p2;
  auto* x = TFmxObject::Make<Probe>(nullptr, &p1, "x");
  TFmxObject::Make<Probe>(nullptr, &p2, "y");
  x->SetParent(&p2);
  EXPECT_EQ(p1.ChildrenCount(), 0);
  ASSERT_EQ(p2.ChildrenCount(), 2);
  EXPECT_EQ(p2.Children()[1], x);
  // x is already a child of p2, so this call would close a cycle.
  EXPECT_THROW(p2.SetParent(x), std::invalid_argument);
}

TEST(ObjectTree, FindsByNameDepthFirstAndPropertiesIgnoreCase) {
  TFmxObject root;
  auto* mid = TFmxObject::Make<TDummy>(nullptr, &root, "mid");
  TFmxObject::Make<TDummy>(nullptr, mid, "leaf");
  EXPECT_NE(root.Find<TDummy>("leaf"), nullptr);
  EXPECT_EQ(root.FindObject("nothing"), nullptr);
  EXPECT_EQ(mid->GetProperty("position.x").kind, TPropertyRef::Kind::Float);
  EXPECT_EQ(mid->GetProperty("tag").kind, TPropertyRef::Kind::Integer);
  EXPECT_FALSE(mid->GetProperty("Position.W"));
}

TEST(ObjectTree, ThreeDimensionalParentSeesA3DChildLeave) {
  // A node leaving its parent on destruction still reads as a 3D node to the parent's notification.
  struct Watcher : TDummy {
    using TDummy::TDummy;
    int removed3D = 0;
    void DoRemoveObject(TFmxObject* c) override {
      TDummy::DoRemoveObject(c);
      if (dynamic_cast<TControl3D*>(c)) ++removed3D;
    }
  } w;
  delete TFmxObject::Make<TSphere>(nullptr, &w, "s");
  // The cast succeeds only while the TControl3D part of the child still exists, so the parent has
  // to be told before destruction gets down to the TFmxObject base.
  EXPECT_EQ(w.removed3D, 1);
}

}  // namespace
