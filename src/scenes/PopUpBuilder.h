#pragma once
// Pop-ups of any scene: the scene's MenuManager on "Canvas", pop-up panels that spring open and
// shrink away, and the message pop-up the video failure dialog uses.
#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

class MenuManager;
namespace sc {
class Text;
}

namespace popup {

/// One authored pop-up panel.
struct PopUp {
  sc::GameObject* panel = nullptr;    ///< "PopUps/<name>": the dimmed backdrop, Menu and animator
  sc::GameObject* body = nullptr;     ///< ".../AnimationHolder/Body": the frame; content goes here
  sc::GameObject* content = nullptr;  ///< ".../Body/ContentHolder", filling the frame below the header
  sc::Text* header = nullptr;         ///< ".../Body/HeaderHolder/TextHeader"
};

/// Gives the scene's `canvas` (named "Canvas") its MenuManager and an empty "PopUps" holder.
/// The holder moves to the top of the canvas, under "BlockAll", here and with every pop-up
/// made, so pop-ups made after the scene's content draw over it.
MenuManager& AddMenuManager(sc::GameObject& canvas);

/// A pop-up "PopUps/<name>" with a frame of `size` (UI units) and a ribbon header showing
/// `title`. It starts off (the manager switches it off at its start), opens on "tOpen" and
/// closes on "tClose", calling MenuOpened / MenuClosed at the ends of its animations.
PopUp MakePopUp(MenuManager& manager, const std::string& name, sc::Vec2 size, const std::string& title = "");

/// A round close button in the frame's top right corner that closes the pop-up.
sc::GameObject& AddCloseButton(MenuManager& manager, const PopUp& popUp);

/// "ButtonNoThanks": a quiet pill with the words "No thanks" centred at `pos` in the pop-up's
/// content, for an answer that ends a question for good; it looks nothing like the close
/// button, which only puts the question off.
sc::GameObject& AddNoThanksButton(const PopUp& popUp, sc::Vec2 pos, std::function<void()> onClick);

/// The message pop-up "PopUps/PopUpMessage" with its title and message labels and an OK
/// button that closes it.
PopUp MakeMessagePopUp(MenuManager& manager);

/// The grown-ups' gate "PopUps/ParentalGate" that every address out of the game waits behind:
/// a picture that says "fetch a grown-up", the question, the typed answer, a number pad
/// ("Key0" … "Key9", "KeyClear", "KeyOk") and a close button; a padlock view for the lock.
sc::GameObject& AddParentalGate(MenuManager& manager);

/// What a scene needs for messages: the manager on `canvas` and the message pop-up.
MenuManager& AddMenusWithMessage(sc::GameObject& canvas);

/// A centred label in the pop-ups' style.
sc::Text& Label(const std::string& name, sc::GameObject& parent, const std::string& text, sc::Vec2 pos, sc::Vec2 size,
                int fontSize, sc::Color color);

}  // namespace popup
