#pragma once

// The pooled effects of the board skills: heal-orb and bubble trails, the immune and too-tired marks.
class SkillEffectTemplates {
  public:
    static void Register();
    static constexpr int EFFECT_ORDER = 30700;  // over dragons and clouds
};
