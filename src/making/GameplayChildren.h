#pragma once
// Children of the making scene that Gameplay reaches by number rather than by name: the
// builder puts them at these places (and checks it does), Gameplay counts on them.
namespace gameplay_children {

/// A stick or flavour button's one child, the item that flies when it is picked.
inline constexpr int kItem = 0;
/// Under a stick item: the stick's picture (it dresses the cotton stick) and the lock.
inline constexpr int kStickImage = 4;
inline constexpr int kStickLock = 5;
/// Under a flavour item: the lock.
inline constexpr int kFlavorLock = 8;
/// Under the cotton stick: the stick's back and front pictures, dressed as the chosen stick.
inline constexpr int kStickBack = 0;
inline constexpr int kStickFront = 3;

}  // namespace gameplay_children
