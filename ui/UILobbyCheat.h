#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CampEngine;
namespace engine {
class Button;
class InputField;
}  // namespace engine

// A developer panel for putting a board object or a dragon on the board by its id. The lobby keeps it
// inactive; nothing in the game shows it.
class UILobbyCheat : public engine::Component {
  public:
    engine::Ref<engine::InputField> inputObjectID;
    engine::Ref<engine::InputField> inputCreatureID;
    engine::Ref<engine::Button> btnSummonObject;
    engine::Ref<engine::Button> btnSummonCreature;
    engine::Ref<engine::Button> btnClose;

    void OnSummonObjectClick();
    void OnSummonCreatureClick();
    void Show();
    void Hide();

    // A whole decimal number (an optional sign, digits only); false for anything else.
    static bool TryParseId(const std::string& text, int& out);

  protected:
    void Awake() override;
};
