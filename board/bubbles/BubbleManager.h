#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "framework/SingletonForSceneObject.h"

class Bubble;
class CampObjectBase;

// Makes, reuses and fills bubbles. A free bubble is reused only after its burst ended.
class BubbleManager : public SingletonForSceneObject<BubbleManager> {
  public:
    static constexpr const char* BUBBLE_ASSET_NAME = "Bubble";

    std::string bubbleTemplate;
    int seqID = 0;
    int highestSEQ = -2147483647 - 1;
    std::vector<engine::Ref<Bubble>> listPool;

    void Initialize();
    Bubble* Spawn();
    Bubble* CreateBubble();
    void Despawn(Bubble* bubble);
    Bubble* WrapAndSpawn(CampObjectBase* obj, engine::Vector3 position, float radius);
    std::vector<Bubble*> WrapAndSpawn(const std::vector<CampObjectBase*>& listObjects,
                                      engine::Vector3 centerPosition, float radius);
    int GetSeqID();
    // Bubbles out on the board (spawned and not yet despawned), in spawn order.
    std::vector<Bubble*> LiveBubbles() const;
    // A bubble this manager spawned has burst.
    void OnBurstEnded(Bubble& bubble);

  private:
    // A sequence number no other bubble in play or bursting uses.
    int FreshSeq();

    std::vector<engine::Ref<Bubble>> live_;
    int maxIssued_ = -2147483647 - 1;  // the highest number FreshSeq handed out
    std::vector<engine::Ref<Bubble>> bursting_;
};
