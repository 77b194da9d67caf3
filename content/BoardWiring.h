#pragma once

class CampEngine;

// Wires the game's services into a board engine the lobby has just made, in this order: analytics reports,
// the lobby's interface, the land, the objects, the creatures, the content. Later services may use the
// earlier ones.
class BoardWiring {
  public:
    static void Wire(CampEngine& board);
};
