#include <gtest/gtest.h>
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
TEST(Smoke, Builds) { sc::Engine::Reset(); auto& g = sc::GameObject::Create("a"); EXPECT_EQ(g.name(), "a"); sc::Engine::Reset(); }
