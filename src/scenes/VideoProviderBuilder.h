#pragma once
#include "platform/core/GameObject.h"

/// The built-in rewarded-video player: a run-wide object with its own camera and canvas
/// over every scene, showing a short cartoon while a video is requested.
sc::GameObject& CreateVideoProviderObject();
