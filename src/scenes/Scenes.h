#pragma once
#include "platform/core/GameObject.h"

/// Registers every scene of the game with the scene manager.
void RegisterGameScenes();
/// The name of the scene the game starts with.
inline constexpr const char* kFirstScene = "Intro";

/// The run-wide transition object with its curtain (first scene) or a plain forwarder.
sc::GameObject& CreateTransitionObject(bool withCurtain);

void BuildIntro();
void BuildSplash();
void BuildTransitionScene();
void BuildHome();
void BuildGameplay();
void BuildEating();

/// Puts every run-wide static of the game back as a fresh start has it (tests run many
/// "starts" in one process).
void ResetGameStatics();
