// The executable `sugarcloud`.
#include "app/BlockClicks.h"
#include "platform/anim/AnimModule.h"
#include "platform/app/App.h"
#include "platform/core/Runtime.h"
#include "platform/audio/AudioModule.h"
#include "platform/fx/FxModule.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/render/RenderModule.h"
#include "platform/ui/UIModule.h"
#include "app/GameOptions.h"
#include "scenes/Scenes.h"

int main(int argc, char** argv) {
  // Everything the run holds; it goes, in its own order, when main returns.
  sc::Runtime runtime;
  GameOptions::Register();
  if (const sc::App::Started start = sc::App::Init(argc, argv); !start.run()) return start.exitCode();
  const sc::EngineConfig& config = sc::App::config();

  if (!sc::RenderModule::Install(config)) return 1;
  sc::App::AddEventListener(sc::RenderModule::HandleEvent);
  sc::App::AtShutdown(sc::RenderModule::Shutdown);
  sc::UIModule::Install();
  sc::AnimModule::Install();
  sc::FxModule::Install();
  sc::PhysicsModule::Install();
  sc::AudioModule::Install(config);
  sc::App::AtShutdown(sc::AudioModule::Shutdown);

  RegisterGameScenes();
  // While the blocker is up the game animates what the player waits for.
  sc::App::SetBusyCheck([] { return BlockClicks::Instance && BlockClicks::Instance->IsBlocking(); });
  return sc::App::Run(kFirstScene);
}
