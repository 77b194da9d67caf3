#pragma once

// A board skill: started once, updated every frame until done, then destroyed by the runner.
class CampSkillBase {
  public:
    virtual ~CampSkillBase() = default;
    virtual void Ignite() = 0;
    virtual void UpdateMe(float delta) = 0;
    virtual void Destroy() {}
    bool isDone = false;
};
