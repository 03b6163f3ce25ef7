#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

/// Turns the back key into the action that fits the screen: close the top pop-up, collect
/// the daily reward, or quit from home. Whoever opens something the back key should close
/// pushes an entry; every scene load empties the stack. One run-wide manager.
class EscapeButtonManager : public sc::Behaviour {
 public:
  /// The back-key stack, top at the back: a message name, or name "*" argument.
  static inline std::vector<std::string> EscapeButonFunctionStack;
  /// While set the back key is ignored (the pause after a handled press).
  bool bDisableEsc = false;

  /// Seconds the back key rests after it acted.
  static constexpr float kPauseSeconds = 2.0f;

  static void AddEscapeButonFunction(const std::string& functionName, const std::string& functionParam = "");
  /// Removes the top entry; false when the stack was empty.
  static bool PopEscapeButonFunction();
  static const std::string* TopEscapeButonFunction();

  sc::Routine DisableEsc();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void ResetStatics() { EscapeButonFunctionStack.clear(); }
  const sc::MessageTable& Messages() const override;

 private:
  void SceneLoaded(const std::string& sceneName);
  void RestAfterPress();
  int sceneLoadedToken_ = 0;
};
