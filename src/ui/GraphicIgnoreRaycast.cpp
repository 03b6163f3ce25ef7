/*
 * Refuses every screen point, so raycasts pass the graphic by.
 */
#include "ui/GraphicIgnoreRaycast.h"

bool GraphicIgnoreRaycast::IsRaycastLocationValid(sc::Vec2, const sc::Camera*) { return false; }
