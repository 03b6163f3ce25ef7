// What a behaviour may do to the tree from inside its own callbacks, and who gets which call.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "support/EngineFixture.h"

using namespace sc;

namespace {

// The test turns these values and those of Change into indexes of its name tables, so a new or
// moved value needs the same edit there.
enum class When { Awake, OnEnable, Start, Update, OnDisable, OnDestroy };
enum class Change {
  MoveSelfOut,          // under "elsewhere", an active root
  MoveSiblingOut,       // B, likewise
  DestroySiblingNow,    // DestroyImmediate(B)
  DestroySiblingLater,  // Destroy(B)
  AddSibling,           // a new child "D" with its own recorder
  AddComponentToSelf,   // a second recorder, "<tag>2"
  DisableSibling,       // B's recorder switched off
  DeactivateParent,
};

// The phases a test drives: P switched on, two frames, P switched off, P destroyed.
constexpr int kPhases = 4;
// The phase under way, 0 to 3. The test raises it before it acts, so a callback is filed under the
// action that caused it.
int g_phase = 0;
// Calls by recorder tag, one string per phase. A tag appears with its recorder's first call, so a
// missing tag means that no callback came.
std::map<std::string, std::vector<std::string>> g_calls;
Ref<GameObject> g_parent, g_sibling, g_elsewhere;

void Record(const std::string& tag, const char* call) {
  auto& phases = g_calls[tag];
  // Sized to every phase at once, so a phase without calls stays an empty string and still shows
  // up between the bars.
  phases.resize(kPhases);
  std::string& p = phases[static_cast<size_t>(g_phase)];
  p += (p.empty() ? "" : " ") + std::string(call);
}

// A recorder that notes each of its callbacks and, if armed, makes one change to the tree from
// inside the chosen one.
class Actor : public Behaviour {
 public:
  explicit Actor(std::string t = "?") : tag(std::move(t)) {}
  std::string tag;
  bool armed = false;
  When when = When::Awake;
  Change change = Change::MoveSelfOut;

  void Awake() override { Note(When::Awake, "Awake"); }
  void OnEnable() override { Note(When::OnEnable, "OnEnable"); }
  void Start() override { Note(When::Start, "Start"); }
  void Update() override { Note(When::Update, "Update"); }
  void OnDisable() override { Note(When::OnDisable, "OnDisable"); }
  void OnDestroy() override { Note(When::OnDestroy, "OnDestroy"); }

 private:
  void Note(When w, const char* call) {
    // Noted before the change, since the change may set off further calls at once. When A switches
    // P off in its OnEnable, this order gives "Awake OnEnable OnDisable".
    Record(tag, call);
    if (!armed || w != when) return;
    // Disarmed before the change, so neither a nested callback nor the second frame's Update
    // repeats it; otherwise AddSibling in Update would make a second D.
    armed = false;
    switch (change) {
      case Change::MoveSelfOut: transform().SetParent(&g_elsewhere->transform()); break;
      case Change::MoveSiblingOut: g_sibling->transform().SetParent(&g_elsewhere->transform()); break;
      case Change::DestroySiblingNow: GameObject::DestroyImmediate(g_sibling.get()); break;
      case Change::DestroySiblingLater: GameObject::Destroy(g_sibling.get()); break;
      // The new recorder isn't armed, so it only records.
      case Change::AddSibling: GameObject::Create("D", g_parent.get()).AddComponent<Actor>("D"); break;
      case Change::AddComponentToSelf: gameObject().AddComponent<Actor>(tag + "2"); break;
      case Change::DisableSibling: g_sibling->GetComponent<Actor>()->SetEnabled(false); break;
      case Change::DeactivateParent: g_parent->SetActive(false); break;
    }
  }
};

// Calls of one recorder, phase by phase: "on|frames|off|destroyed".
constexpr const char* kFull = "Awake OnEnable|Start Update Update|OnDisable|OnDestroy";

// One change made by one recorder at one moment, with the calls expected of every recorder that
// gets any.
struct Case {
  When when;
  Change change;
  char actor;  // 'A' or 'C' (B is always the sibling acted on)
  std::map<std::string, std::string> calls;
};

// A tag left out of a row must get no call at all: B destroyed in A's Awake hasn't woken yet, so
// it gets no OnDestroy either, and a D added while P is being switched off never wakes. In the
// first row A moves under "elsewhere", so switching P off doesn't reach it and its third phase is
// empty. The frame that destroys P still updates A, which gives "Awake OnEnable|Start Update
// Update||Update".
const Case kCases[] = {
    // Waking up: P is switched on and walks A, B, C.
    {When::Awake, Change::MoveSelfOut, 'A', {{"A", "Awake OnEnable|Start Update Update||Update"}, {"B", kFull}, {"C", kFull}}},
    {When::Awake, Change::DestroySiblingNow, 'A', {{"A", kFull}, {"C", kFull}}},
    {When::Awake, Change::AddSibling, 'A', {{"A", kFull}, {"B", kFull}, {"C", kFull}, {"D", kFull}}},
    {When::Awake, Change::DisableSibling, 'A', {{"A", kFull}, {"B", "Awake|||OnDestroy"}, {"C", kFull}}},
    {When::Awake, Change::DeactivateParent, 'A', {{"A", "Awake|||OnDestroy"}}},
    {When::Awake, Change::AddComponentToSelf, 'A', {{"A", kFull}, {"A2", kFull}, {"B", kFull}, {"C", kFull}}},
    {When::OnEnable, Change::MoveSelfOut, 'A', {{"A", "Awake OnEnable|Start Update Update||Update"}, {"B", kFull}, {"C", kFull}}},
    {When::OnEnable, Change::DestroySiblingNow, 'A', {{"A", kFull}, {"C", kFull}}},
    {When::OnEnable, Change::DeactivateParent, 'A', {{"A", "Awake OnEnable OnDisable|||OnDestroy"}}},
    // The first frame's Start walks A, B, C; what is added now starts in the next frame.
    {When::Start, Change::DestroySiblingNow, 'A', {{"A", kFull}, {"B", "Awake OnEnable|OnDisable OnDestroy||"}, {"C", kFull}}},
    {When::Start, Change::DisableSibling, 'A', {{"A", kFull}, {"B", "Awake OnEnable|OnDisable||OnDestroy"}, {"C", kFull}}},
    {When::Start, Change::AddSibling, 'A',
     {{"A", kFull}, {"B", kFull}, {"C", kFull}, {"D", "|Awake OnEnable Start Update|OnDisable|OnDestroy"}}},
    // The first frame's Update walks A, B, C.
    {When::Update, Change::DestroySiblingNow, 'A', {{"A", kFull}, {"B", "Awake OnEnable|Start OnDisable OnDestroy||"}, {"C", kFull}}},
    {When::Update, Change::DestroySiblingLater, 'A',
     {{"A", kFull}, {"B", "Awake OnEnable|Start Update OnDisable OnDestroy||"}, {"C", kFull}}},
    {When::Update, Change::AddSibling, 'A',
     {{"A", kFull}, {"B", kFull}, {"C", kFull}, {"D", "|Awake OnEnable Start Update|OnDisable|OnDestroy"}}},
    {When::Update, Change::DisableSibling, 'A', {{"A", kFull}, {"B", "Awake OnEnable|Start OnDisable||OnDestroy"}, {"C", kFull}}},
    {When::Update, Change::DeactivateParent, 'A',
     {{"A", "Awake OnEnable|Start Update OnDisable||OnDestroy"},
      {"B", "Awake OnEnable|Start OnDisable||OnDestroy"},
      {"C", "Awake OnEnable|Start OnDisable||OnDestroy"}}},
    {When::Update, Change::MoveSelfOut, 'A', {{"A", "Awake OnEnable|Start Update Update||Update"}, {"B", kFull}, {"C", kFull}}},
    {When::Update, Change::AddComponentToSelf, 'A',
     {{"A", kFull}, {"A2", "|Awake OnEnable Start Update|OnDisable|OnDestroy"}, {"B", kFull}, {"C", kFull}}},
    // Switching P off walks A, B, C.
    {When::OnDisable, Change::MoveSelfOut, 'A',
     {{"A", "Awake OnEnable|Start Update Update|OnDisable OnEnable|Update"}, {"B", kFull}, {"C", kFull}}},
    {When::OnDisable, Change::DestroySiblingNow, 'A',
     {{"A", kFull}, {"B", "Awake OnEnable|Start Update Update|OnDisable OnDestroy|"}, {"C", kFull}}},
    {When::OnDisable, Change::AddSibling, 'A', {{"A", kFull}, {"B", kFull}, {"C", kFull}}},
    // Destroying P reaches C first, then B, then A.
    {When::OnDestroy, Change::DestroySiblingNow, 'C', {{"A", kFull}, {"B", kFull}, {"C", kFull}}},
    {When::OnDestroy, Change::MoveSiblingOut, 'C',
     {{"A", kFull}, {"B", "Awake OnEnable|Start Update Update|OnDisable|OnEnable"}, {"C", kFull}}},
    {When::OnDestroy, Change::AddComponentToSelf, 'C', {{"A", kFull}, {"B", kFull}, {"C", kFull}}},
    {When::OnDestroy, Change::AddSibling, 'C', {{"A", kFull}, {"B", kFull}, {"C", kFull}}},
};

class TreeChangesTest : public sctest::EngineTest {};

// Empty phases keep their place: "Awake", two empty strings and "OnDestroy" become
// "Awake|||OnDestroy".
std::string Joined(const std::vector<std::string>& phases) {
  std::string out;
  for (size_t i = 0; i < phases.size(); ++i) out += (i ? "|" : "") + phases[i];
  return out;
}

TEST_F(TreeChangesTest, EveryRecorderGetsTheCallsItsPlaceInTheTreeGivesIt) {
  // Both tables follow the order of their enums, as the casts below index them directly.
  const char* whenNames[] = {"Awake", "OnEnable", "Start", "Update", "OnDisable", "OnDestroy"};
  const char* changeNames[] = {"MoveSelfOut",        "MoveSiblingOut",     "DestroySiblingNow", "DestroySiblingLater",
                               "AddSibling",         "AddComponentToSelf", "DisableSibling",    "DeactivateParent"};
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(whenNames[static_cast<int>(c.when)]) + " " + changeNames[static_cast<int>(c.change)] +
                 " by " + c.actor);
    sc::Engine::Reset();
    // Cleared after the reset, so calls made while the last case's tree is torn down, such as
    // those of an A moved out of P, don't count for this one.
    g_calls.clear();
    g_phase = 0;
    g_elsewhere = &GameObject::Create("elsewhere");
    auto& parent = GameObject::Create("P");
    g_parent = &parent;
    // Switched off before the children get their recorders, so nothing wakes until A, B and C all
    // exist. Otherwise A's Awake could run before it is armed and before g_sibling points to this
    // case's B.
    parent.SetActive(false);
    for (const char* tag : {"A", "B", "C"}) {
      auto& child = GameObject::Create(tag, &parent);
      auto& actor = child.AddComponent<Actor>(tag);
      if (tag[0] == 'B') g_sibling = &child;
      if (tag[0] == c.actor) {
        actor.armed = true;
        actor.when = c.when;
        actor.change = c.change;
      }
    }

    parent.SetActive(true);
    g_phase = 1;
    // Two frames, to tell Start, which comes once, from Update, which comes in both, and to let
    // what was added in the first frame start in the second.
    Step(2);
    g_phase = 2;
    parent.SetActive(false);
    g_phase = 3;
    GameObject::Destroy(&parent);
    // Destroy only asks for P's end; this frame carries it out. A recorder that has left P gets
    // one more Update here.
    Step();

    std::map<std::string, std::string> got;
    for (auto& [tag, phases] : g_calls) got[tag] = Joined(phases);
    // The whole maps are compared, so a call to a recorder the row doesn't name fails the case
    // too.
    EXPECT_EQ(got, c.calls);
    EXPECT_FALSE(g_parent) << "P is gone";
  }
}

// A scene load asked for from inside a frame waits for the frame's end: loading at once would
// free the caller in the middle of its own Update.
struct LoaderSeen {
  // Kept outside Loader, because the component is gone by the time the test reads these.
  int updatesFinished = 0;
  int lateUpdates = 0;
  std::string sceneAfterAsking;
} g_loader;

// Asks for another scene in its own Update and then goes on working, which is only possible if the
// load waits.
class Loader : public Behaviour {
 public:
  void Update() override {
    SceneManager::LoadSceneImmediate("Two");
    g_loader.sceneAfterAsking = SceneManager::GetActiveScene().name();
    g_loader.updatesFinished += tag_ == "loader";  // reads its own field: still alive
  }
  // Runs after Update in the same frame, so a count of 1 shows that the old scene finished the
  // frame in which the load was asked for.
  void LateUpdate() override { ++g_loader.lateUpdates; }

 private:
  std::string tag_ = "loader";
};

TEST_F(TreeChangesTest, LoadSceneImmediateInsideAFrameLoadsAtTheFramesEnd) {
  // The counts outlive a run of the test, so a repeated run has to start from zero.
  g_loader = {};
  SceneManager::RegisterScene("One", [](Scene&) { GameObject::Create("loader").AddComponent<Loader>(); });
  SceneManager::RegisterScene("Two", [](Scene&) { GameObject::Create("two"); });
  ASSERT_TRUE(SceneManager::LoadSceneImmediate("One")) << "outside a frame it loads at once";
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "One");
  // Taken before the frame, so it can tell afterwards whether the component went with its scene.
  Ref<Loader> loader = GameObject::Find("loader")->GetComponent<Loader>();

  LogCapture log;
  // One frame covers it all: Update asks for "Two", LateUpdate still runs in "One", then the
  // scenes change.
  Step();
  EXPECT_TRUE(log.Contains("LoadSceneImmediate(\"Two\") inside a frame: it loads at the end of the frame instead"))
      << log.text();
  EXPECT_EQ(g_loader.sceneAfterAsking, "One") << "the caller's scene stays for the rest of its frame";
  EXPECT_EQ(g_loader.updatesFinished, 1);
  EXPECT_EQ(g_loader.lateUpdates, 1) << "its LateUpdate still ran";
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Two");
  EXPECT_FALSE(loader) << "the old scene went at the frame's end";
  EXPECT_NE(GameObject::Find("two"), nullptr);
}

}  // namespace
