#pragma once
// The parts of the making scene, each built in its own file (shelves, machine, decorating,
// outlines); GameplayBuilder.cpp puts them together in the order the scene needs.
#include <string>

#include "making/CandyLayout.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "scenes/SceneKit.h"

class CaptureCottonStickImg;
class Gameplay;
namespace sc {
class ParticleSystem;
}

namespace gameplay_parts {

using kit::Img;
using kit::N;
using kit::UI;

// The scene's behaviours find these children by number: a builder change that moves one is
// caught here.
template <class T>
T& ExpectChildAt(T& part, int index) {
  const sc::Transform& t = part.transform();
  if (t.GetSiblingIndex() != index)
    sc::Log::Error("Gameplay scene: \"" + t.gameObject().name() + "\" is child " + std::to_string(t.GetSiblingIndex()) +
                   " of \"" + t.parent()->gameObject().name() + "\", where the code counts on " + std::to_string(index));
  return part;
}

/// The scene's sparkles: a particle system under `parent` at `pos`, `rate` a second.
sc::ParticleSystem& Sparkles(sc::GameObject& parent, const std::string& name, sc::Vec2 pos, sc::Color color, float rate,
                             const char* sprite = "particle_sparkle");

// The shape, stick and flavour shelves, in AnimMiniGames' first three places (GameplayShelves.cpp).
void BuildShapeShelf(sc::GameObject& panels, Gameplay& gp, const candy::Layout& layout);
void BuildStickShelf(sc::GameObject& panels, Gameplay& gp, const candy::Layout& layout);
void BuildFlavorShelf(sc::GameObject& panels, Gameplay& gp, const candy::Layout& layout);

// The machine and the cotton stick (GameplayMachine.cpp).
void BuildMachine(sc::GameObject& panels, Gameplay& gp, const candy::Layout& layout);

struct StickParts {
  sc::GameObject& area;  ///< "StickArea": the stick's parent, then the candy's holder
  sc::Image& cotton;     ///< the cotton on the stick, which the candy's outlines hang on
};
StickParts BuildStick(sc::GameObject& canvas, Gameplay& gp, const candy::Layout& layout);

// The decorating stage and the capture of the finished candy (GameplayDecorating.cpp).
struct CandyHolder {
  sc::GameObject& decorations;
  sc::Image& bag;
  sc::Image& bow;
  sc::GameObject& toys;
};

CandyHolder BuildCandyHolder(sc::GameObject& stickArea, Gameplay& gp, const candy::Layout& layout);
void BuildDecorating(sc::GameObject& canvas, sc::Image& background, const CandyHolder& candy, Gameplay& gp);
void BuildCaptureRig(sc::Camera& cam, CaptureCottonStickImg& capture, sc::Canvas& mainCanvas, sc::GameObject& decorations,
                     const candy::Layout& layout);

// The candy's edge colliders (GameplayOutlines.cpp).
void BuildOutlines(sc::Image& cotton, sc::GameObject& canvas, Gameplay& gp, const candy::Layout& layout);

}  // namespace gameplay_parts
