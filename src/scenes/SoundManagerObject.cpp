/*
 * Turns a constant table of sounds into a live object tree. Each row gives a child name, a clip
 * name, mix settings and a pointer to the SoundManager member that refers to the finished source.
 * The builder walks the table once, makes one child per row and stores its source in that member,
 * so a new sound needs a member and a row but no change to the loop.
 */
#include "scenes/SoundManagerObject.h"

#include "audio/SoundManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace {
struct Slot {
  const char* child;  // also the slot's name
  const char* clip;
  // Says which of the manager's references to fill. It is bound to a real manager only in the loop
  // below, so the table can be built before any manager exists.
  sc::Ref<sc::AudioSource> SoundManager::*field;
  float volume;
  bool loop;
};

// In the order of the manager's slots. The effects are mastered to one loudness; the music
// sits under them, and the machine's hum under the effects that happen while it runs.
constexpr float kEffect = 0.9f;
// Nothing compares a row's name with its member: two rows naming the same member would leave the
// manager with the later source only.
const Slot kSlots[] = {
    {"gameplayMusic", "music", &SoundManager::gameplayMusic, 0.5f, true},
    {"ButtonClick", "button_click", &SoundManager::ButtonClick, 0.8f, false},
    {"PopUpShow", "popup_show", &SoundManager::PopUpShow, kEffect, false},
    {"PopUpHide", "popup_hide", &SoundManager::PopUpHide, kEffect, false},
    {"SelectStick", "select_stick", &SoundManager::SelectStick, kEffect, false},
    {"SelectFlavor", "select_flavor", &SoundManager::SelectFlavor, kEffect, false},
    {"SelectDecoration", "select_decoration", &SoundManager::SelectDecoration, kEffect, false},
    {"ShowShelf", "show_shelf", &SoundManager::ShowShelf, kEffect, false},
    {"MenuHide", "menu_hide", &SoundManager::MenuHide, kEffect, false},
    {"CottonMachine", "cotton_machine", &SoundManager::CottonMachine, 0.6f, true},
    {"EatingCompleted", "eating_completed", &SoundManager::EatingCompleted, 1.0f, false},
    {"InsertSugar", "insert_sugar", &SoundManager::InsertSugar, kEffect, false},
    {"Bite", "bite", &SoundManager::Bite, kEffect, false},
    {"MachineOn", "machine_on", &SoundManager::MachineOn, kEffect, false},
    {"CottonDone", "cotton_done", &SoundManager::CottonDone, 1.0f, false},
    {"Coins", "coins", &SoundManager::Coins, kEffect, false},
    {"UnlockedDecoration", "unlocked_decoration", &SoundManager::UnlockedDecoration, 1.0f, false},
    {"ShowDecorationMenu", "show_decoration_menu", &SoundManager::ShowDecorationMenu, kEffect, false},
    {"HideDecorationMenu", "hide_decoration_menu", &SoundManager::HideDecorationMenu, kEffect, false},
    {"GateNo", "gate_no", &SoundManager::GateNo, 0.6f, false},
};
}  // namespace

sc::GameObject& CreateSoundManagerObject() {
  sc::GameObject& root = sc::GameObject::Create("SoundManager");
  auto& manager = root.AddComponent<SoundManager>();
  for (const Slot& slot : kSlots) {
    sc::GameObject& child = sc::GameObject::Create(slot.child, &root);
    auto& source = child.AddComponent<sc::AudioSource>();
    source.clip = sc::AudioClip::Load(slot.clip);
    source.SetVolume(slot.volume);
    source.loop = slot.loop;
    // The dot binds tighter than .*, so slot.field is read first; for the "Bite" row this line is
    // manager.Bite = &source.
    manager.*slot.field = &source;
  }
  return root;
}
