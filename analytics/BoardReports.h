/*
 * Lets the board report what happened without knowing whether anything is sent: it calls the
 * interface, and either a sending implementation or the null one answers. The reports are pure
 * virtual, so a new one needs an override in each implementation.
 */
#pragma once

#include <string_view>

// The board's reports to analytics.
class BoardReports {
  public:
    virtual ~BoardReports() = default;
    virtual void DeadLandHealed(bool isMissionCell, bool byMerge) = 0;
    // The view only borrows its text; an implementation that keeps it past the call has to copy
    // it.
    virtual void KeyBehaviour(std::string_view behaviour) = 0;
    virtual void AreaUnlocked(int areaid) = 0;
};

// Reports nothing.
class NullBoardReports : public BoardReports {
  public:
    void DeadLandHealed(bool, bool) override {}
    void KeyBehaviour(std::string_view) override {}
    void AreaUnlocked(int) override {}
};
