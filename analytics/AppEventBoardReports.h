#pragma once

#include "analytics/BoardReports.h"

// The board's reports sent as analytics events, while an analytics manager runs.
class AppEventBoardReports : public BoardReports {
  public:
    void DeadLandHealed(bool isMissionCell, bool byMerge) override;
    void KeyBehaviour(std::string_view behaviour) override;
    void AreaUnlocked(int areaid) override;
};
