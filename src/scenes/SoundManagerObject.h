#pragma once
#include "platform/core/GameObject.h"

/// Builds "SoundManager" in the active scene: the manager with one child per clip slot, each
/// child an audio source with its clip loaded by name. The manager starts the music and moves
/// itself to the run-wide scene at its first frame. Build it once per run.
sc::GameObject& CreateSoundManagerObject();
