/*
 * Pins down when behaviours get their callbacks and how objects are created, found, copied, moved
 * and destroyed. Recorder components append each callback to one shared log, and the tests compare
 * that log with the exact expected order. Step() runs frames, so what is logged before it happened
 * inside the call itself, and what is logged after it waited for the frame. Tests clear the log
 * between phases to look at one phase at a time.
 */
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "support/EngineFixture.h"

using namespace sc;

namespace {
// Shared by all recorders, so tag is what tells their entries apart.
std::vector<std::string> g_log;

class Recorder : public Behaviour {
 public:
  std::string tag = "r";
  Ref<GameObject> partner;
  // Notes whether partner was already set, which shows if Awake ran before or after the wiring.
  void Awake() override { g_log.push_back(tag + ":Awake" + (partner ? "+partner" : "")); }
  void OnEnable() override { g_log.push_back(tag + ":OnEnable"); }
  void Start() override { g_log.push_back(tag + ":Start"); }
  void Update() override { g_log.push_back(tag + ":Update"); }
  void LateUpdate() override { g_log.push_back(tag + ":LateUpdate"); }
  void OnDisable() override { g_log.push_back(tag + ":OnDisable"); }
  void OnDestroy() override { g_log.push_back(tag + ":OnDestroy"); }
};

class LifecycleTest : public sctest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_log.clear();
  }
};

TEST_F(LifecycleTest, OrderFromCreationToDestruction) {
  auto& go = GameObject::Create("obj");
  go.AddComponent<Recorder>();
  // On an active object both calls happen inside AddComponent, while Start waits for the first
  // frame.
  EXPECT_EQ(g_log, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
  g_log.clear();
  Step();
  EXPECT_EQ(g_log, (std::vector<std::string>{"r:Start", "r:Update", "r:LateUpdate"}));
  g_log.clear();
  Step();
  EXPECT_EQ(g_log, (std::vector<std::string>{"r:Update", "r:LateUpdate"}));
  g_log.clear();
  go.SetActive(false);
  // This frame adds nothing to the log while the object is inactive. Reactivating it then logs
  // OnEnable at once, without a second Awake or Start.
  Step();
  go.SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"r:OnDisable", "r:OnEnable"}));
  g_log.clear();
  GameObject::Destroy(&go);
  EXPECT_TRUE(g_log.empty()) << "destroy is deferred to the end of the frame";
  Step();
  // The doomed object still gets its full last frame before it is disabled and destroyed.
  EXPECT_EQ(g_log, (std::vector<std::string>{"r:Update", "r:LateUpdate", "r:OnDisable", "r:OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
  auto& parent = GameObject::Create("parent");
  parent.SetActive(false);
  // The child itself is never deactivated; its inactive parent alone holds back Awake.
  auto& child = GameObject::Create("child", &parent);
  child.AddComponent<Recorder>();
  Step(2);
  EXPECT_TRUE(g_log.empty());
  parent.SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
  Step();
  // Entries 0 and 1 are still Awake and OnEnable from the activation, so Start has to be the
  // third.
  EXPECT_EQ(g_log.at(2), "r:Start");
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdateAndStartsWhenEnabled) {
  auto& go = GameObject::Create("obj");
  auto& r = go.AddComponent<Recorder>();
  r.SetEnabled(false);
  Step(2);
  // AddComponent had already woken and enabled it, so disabling only adds OnDisable. Start stays
  // pending through both frames and comes in the first frame after enabling.
  EXPECT_EQ(g_log, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:OnDisable"}));
  g_log.clear();
  r.SetEnabled(true);
  Step();
  EXPECT_EQ(g_log, (std::vector<std::string>{"r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, SceneBuilderWiresFieldsBeforeAwake) {
  SceneManager::RegisterScene("Wired", [](Scene&) {
    auto& a = GameObject::Create("a");
    auto& b = GameObject::Create("b");
    auto& r = a.AddComponent<Recorder>();
    r.partner = &b;  // set after AddComponent, as a builder does
  });
  // During a scene load Awake is held back until the builder has returned. Outside one,
  // AddComponent wakes the component at once, before a field could be set.
  SceneManager::LoadSceneImmediate("Wired");
  EXPECT_EQ(g_log, (std::vector<std::string>{"r:Awake+partner", "r:OnEnable"}));
}

TEST_F(LifecycleTest, DestroyNullsReferencesToObjectAndComponents) {
  auto& parent = GameObject::Create("parent");
  auto& child = GameObject::Create("child", &parent);
  Ref<GameObject> refParent = &parent, refChild = &child;
  Ref<Recorder> refComp = &child.AddComponent<Recorder>();
  Ref<Transform> refTransform = &child.transform();
  // Destroying the parent takes the child, its component and its transform along, and each
  // reference turns null once the frame ends.
  GameObject::Destroy(&parent);
  EXPECT_TRUE(refChild) << "still there until the end of the frame";
  Step();
  EXPECT_FALSE(refParent);
  EXPECT_FALSE(refChild);
  EXPECT_FALSE(refComp);
  EXPECT_FALSE(refTransform);
  EXPECT_TRUE(refComp.IsDestroyed());
  EXPECT_TRUE(SceneManager::GetActiveScene().roots().empty());
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
  auto& go = GameObject::Create("obj");
  Ref<Recorder> r = &go.AddComponent<Recorder>();
  GameObject::Destroy(r.get());
  Step();
  EXPECT_FALSE(r);
  EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(go.name(), "obj");
}

// Holds references into and out of the copied tree, plus a plain value, for the Instantiate test.
class Holder : public Behaviour {
 public:
  Ref<GameObject> target;
  Ref<Recorder> recorder;
  Ref<GameObject> outside;
  int value = 0;
};

TEST_F(LifecycleTest, InstantiateCopiesFieldsAndRemapsInnerReferences) {
  auto& outside = GameObject::Create("outside");
  auto& root = GameObject::Create("root");
  auto& child = GameObject::Create("child", &root);
  auto& rec = child.AddComponent<Recorder>();
  rec.tag = "orig";
  auto& h = root.AddComponent<Holder>();
  h.target = &child;
  h.recorder = &rec;
  h.outside = &outside;
  h.value = 7;
  // Drops the original's own wake-up, so what is logged later comes from the copy.
  g_log.clear();

  GameObject& copy = GameObject::Instantiate(root);
  auto* hc = copy.GetComponent<Holder>();
  ASSERT_NE(hc, nullptr);
  EXPECT_EQ(hc->value, 7);
  ASSERT_EQ(copy.children().size(), 1u);
  EXPECT_EQ(hc->target.get(), copy.children()[0].get()) << "a reference inside the tree points at the copy";
  EXPECT_EQ(hc->recorder.get(), copy.children()[0]->GetComponent<Recorder>());
  EXPECT_EQ(hc->outside.get(), &outside) << "a reference out of the tree stays";
  EXPECT_EQ(h.target.get(), &child) << "the original is untouched";
  // The tag "orig" in the Awake entry shows that fields are copied before the copy wakes.
  EXPECT_EQ(g_log, (std::vector<std::string>{"orig:Awake", "orig:OnEnable"})) << "the copy wakes once, when complete";
  EXPECT_EQ(copy.name(), "root(Clone)");
}

TEST_F(LifecycleTest, FindSeesActiveObjectsByNameOrPathEnd) {
  auto& canvas = GameObject::Create("Canvas");
  auto& popups = GameObject::Create("PopUps", &canvas);
  auto& rate = GameObject::Create("PopUpRate", &popups);
  auto& hidden = GameObject::Create("Hidden", &popups);
  hidden.SetActive(false);

  struct Case {
    const char* query;
    GameObject* expected;
  } cases[] = {
      {"PopUpRate", &rate},
      {"PopUps/PopUpRate", &rate},
      {"Canvas/PopUps/PopUpRate", &rate},
      {"/Canvas/PopUps/PopUpRate", &rate},
      {"/PopUps/PopUpRate", nullptr},  // PopUps isn't a root
      {"Other/PopUpRate", nullptr},
      {"Hidden", nullptr},  // inactive
      {"", nullptr},
  };
  // A query matches whole names at the end of an object's path, and a leading slash ties it to a
  // root. Inactive objects and an empty query give null.
  for (const auto& c : cases) EXPECT_EQ(GameObject::Find(c.query), c.expected) << c.query;
  EXPECT_EQ(canvas.transform().Find("PopUps/Hidden"), &hidden.transform()) << "relative find sees inactive objects";
  EXPECT_EQ(canvas.transform().Find("PopUps/Nope"), nullptr);
}

TEST_F(LifecycleTest, SetParentKeepsWorldPositionAndSiblingOrder) {
  auto& a = GameObject::Create("a");
  a.transform().SetLocalPosition({2, 3, 0});
  a.transform().SetLocalScale({2, 2, 1});
  auto& b = GameObject::Create("b");
  b.transform().SetLocalPosition({4, 5, 1});
  b.transform().SetParent(&a.transform());
  EXPECT_NEAR(b.transform().position().x, 4, 1e-5);
  EXPECT_NEAR(b.transform().position().y, 5, 1e-5);
  // The world position stays, so the local one is recomputed through the parent's offset and
  // scale: (4 - 2) / 2 = 1.
  EXPECT_NEAR(b.transform().localPosition().x, 1, 1e-5);
  auto& c = GameObject::Create("c", &a);
  c.transform().SetAsFirstSibling();
  EXPECT_EQ(a.transform().GetChild(0), &c.transform());
  // The new child c joins after b; moving it to the front pushes b from index 0 to 1.
  EXPECT_EQ(b.transform().GetSiblingIndex(), 1);
}

}  // namespace

namespace {
// A transform with a field of its own, to show whether a copy keeps the derived type and its data.
class TaggedTransform : public sc::Transform {
 public:
  int tag = 0;
};

TEST_F(LifecycleTest, InstantiateKeepsEachTransformsType) {
  auto& root = GameObject::Create<TaggedTransform>("root");
  auto& child = GameObject::Create<TaggedTransform>("child", &root);
  static_cast<TaggedTransform&>(root.transform()).tag = 1;
  static_cast<TaggedTransform&>(child.transform()).tag = 2;
  GameObject& copy = GameObject::Instantiate(root);
  // The cast gives null if the copy was built with a plain Transform. The tags, different for root
  // and child, then show that each transform's fields came from its own counterpart.
  auto* rt = dynamic_cast<TaggedTransform*>(&copy.transform());
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(rt->tag, 1);
  auto* ct = dynamic_cast<TaggedTransform*>(&copy.children()[0]->transform());
  ASSERT_NE(ct, nullptr);
  EXPECT_EQ(ct->tag, 2);
}
}  // namespace
