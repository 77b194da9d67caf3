/*
 * Wires a small panel whose buttons read an id from a text field and ask the active board to add
 * that object or creature. Awake connects the buttons, and both summon handlers follow the same
 * path: parse the text, check that a board exists, then call it. A failure at either check logs a
 * warning and changes nothing.
 */
#include "ui/UILobbyCheat.h"

#include <fmt/format.h>

#include <charconv>

#include "board/engine/CampEngine.h"
#include "data/Static.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

bool UILobbyCheat::TryParseId(const std::string& text, int& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    // std::from_chars accepts a minus but no plus, so a leading plus is skipped by hand: "+12"
    // gives 12.
    if (begin != end && *begin == '+') ++begin;
    int value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // Rejects empty text and a lone "+", numbers too large for int, and leftovers as in "12a". out
    // is written only on success.
    if (begin == end || ec != std::errc() || ptr != end) return false;
    out = value;
    return true;
}

void UILobbyCheat::Awake() {
    // Clear drops every listener on these buttons, not just this panel's, so handlers added
    // elsewhere before Awake are lost.
    for (engine::Button* b : {btnSummonObject.Get(), btnSummonCreature.Get(), btnClose.Get()})
        if (b) b->onClick().Clear();
    if (engine::Button* b = btnSummonObject.Get()) b->onClick().Add([this] { OnSummonObjectClick(); });
    if (engine::Button* b = btnSummonCreature.Get()) b->onClick().Add([this] { OnSummonCreatureClick(); });
    if (engine::Button* b = btnClose.Get()) b->onClick().Add([this] { Hide(); });
}

void UILobbyCheat::OnSummonObjectClick() {
    // An unassigned field counts as empty text, which fails to parse and ends in the warning
    // below.
    const std::string text = inputObjectID ? inputObjectID->text() : std::string();
    int id = 0;
    if (!TryParseId(text, id)) {
        engine::Log::Warning(
            fmt::format("[UILobbyCheat] object id \"{}\" is not a number; nothing summoned", text));
        return;
    }
    if (!CampEngine::Active()) {
        engine::Log::Warning("[UILobbyCheat] no board; nothing summoned");
        return;
    }
    CampEngine::Active()->TestAddObject(id);
}

void UILobbyCheat::OnSummonCreatureClick() {
    const std::string text = inputCreatureID ? inputCreatureID->text() : std::string();
    int id = 0;
    if (!TryParseId(text, id)) {
        engine::Log::Warning(
            fmt::format("[UILobbyCheat] creature id \"{}\" is not a number; nothing summoned", text));
        return;
    }
    if (!CampEngine::Active()) {
        engine::Log::Warning("[UILobbyCheat] no board; nothing summoned");
        return;
    }
    CampEngine::Active()->TestAddCreature(id);
}

void UILobbyCheat::Show() {
    gameObject()->SetActive(true);
}

void UILobbyCheat::Hide() {
    gameObject()->SetActive(false);
}
