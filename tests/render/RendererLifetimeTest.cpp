// Art can outlive the run that drew it (a static sprite of the game's, freed at exit).
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/EngineConfig.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/Resources.h"
#include "RenderFixture.h"

namespace {

TEST(RendererLifetime, ArtHeldPastItsRuntimeLetsGoWithoutTheRenderer) {
  sc::Log::SetConsole(false);
  std::shared_ptr<sc::Texture2D> uploaded;
  std::shared_ptr<sc::Texture2D> standIn;
  {
    sc::Runtime rt;
    sc::EngineConfig c;
    c.headless = true;
    c.width = 64;
    c.height = 64;
    ASSERT_TRUE(sc::RenderModule::Install(c));
    uploaded = sctest::SolidTexture(8, 8, {255, 0, 0, 255});
    ASSERT_NE(sc::Renderer::Current()->TextureFor(*uploaded), nullptr);
    standIn = sc::Resources::StandInTexture();
    ASSERT_NE(sc::Renderer::Current()->TextureFor(*standIn), nullptr);
  }
  // The renderer went with its runtime; the art's GPU copies went with the renderer.
  sc::Runtime after;
  EXPECT_EQ(sc::Renderer::Current(), nullptr);
  uploaded.reset();  // under ASan a dead renderer touched here is a use after free
  standIn.reset();
  sc::Log::SetConsole(true);
}

}  // namespace
