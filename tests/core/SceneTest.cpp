/*
 * Checks when a scene change takes effect, in what order the old scene goes and the new one is
 * built, that unknown names are refused, and which objects stay. SetUp registers two scenes whose
 * builders each make one object with a NameProbe. The probes and the scene-loaded callback add to
 * g_seen, so a single list shows the order of events across a load. A load that is asked for waits
 * for the engine to step, while LoadSceneImmediate does not.
 */
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "support/EngineFixture.h"

using namespace sc;

namespace {
std::vector<std::string> g_seen;

class NameProbe : public Behaviour {
 public:
  // Runs while the builder adds the component, so the name shows which scene is active during
  // building.
  void Awake() override { g_seen.push_back("awake in " + SceneManager::GetActiveScene().name()); }
  void OnDestroy() override { g_seen.push_back("destroyed " + gameObject().name()); }
};

class SceneTest : public sctest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_seen.clear();
    for (const char* name : {"One", "Two"}) {
      // Captures name by value: the builder runs long after the loop has ended, and the literal it
      // points to lasts for the whole program.
      SceneManager::RegisterScene(name, [name](Scene&) {
        GameObject::Create(std::string("obj-") + name).AddComponent<NameProbe>();
      });
    }
  }
  void TearDown() override {
    // Zero means that the test subscribed nothing.
    if (token) SceneManager::UnsubscribeSceneLoaded(token);
    EngineTest::TearDown();
  }
  int token = 0;
};

TEST_F(SceneTest, LoadReplacesTheSceneAtTheEndOfTheFrame) {
  SceneManager::LoadSceneImmediate("One");
  // Subscribed after the first load, so "loaded One" is not in the list.
  token = SceneManager::SubscribeSceneLoaded([](Scene& s) { g_seen.push_back("loaded " + s.name()); });
  ASSERT_TRUE(SceneManager::LoadScene("Two"));
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "One") << "not before the frame ends";
  Step();
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Two");
  // The old scene's objects go before the new ones wake, and the callback comes last, when the new
  // scene is complete.
  EXPECT_EQ(g_seen, (std::vector<std::string>{"awake in One", "destroyed obj-One", "awake in Two", "loaded Two"}));
}

// A plain LoadScene switches within the first step; here the first step leaves the old scene in
// place and the second switches.
TEST_F(SceneTest, AsyncLoadWaitsOneMoreFrame) {
  SceneManager::LoadSceneImmediate("One");
  ASSERT_TRUE(SceneManager::LoadSceneAsync("Two"));
  Step();
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "One");
  Step();
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Two");
}

TEST_F(SceneTest, UnknownSceneIsAnErrorNotACrash) {
  SceneManager::LoadSceneImmediate("One");
  for (const char* bad : {"Nowhere", ""}) {
    LoadResult r = SceneManager::LoadScene(bad);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
  }
  // A step would carry out a pending load, so this shows that the refused calls left none behind.
  Step();
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "One");
}

TEST_F(SceneTest, RunWideObjectsSurviveLoads) {
  SceneManager::LoadSceneImmediate("One");
  auto& keeper = GameObject::Create("Keeper");
  // Not marked itself: it survives because its parent does.
  GameObject::Create("child", &keeper);
  GameObject::DontDestroyOnLoad(keeper);
  Ref<GameObject> ref = &keeper;
  SceneManager::LoadScene("Two");
  Step();
  // Stops the test here if the object is gone, before keeper is used again.
  ASSERT_TRUE(ref);
  EXPECT_EQ(GameObject::Find("Keeper/child")->parent(), &keeper);
  EXPECT_EQ(GameObject::Find("obj-One"), nullptr);
}

}  // namespace
