/*
 * Ties a behaviour to its host; the first Remove drops the host and destroys the component.
 */
#include "board/objects/ObjectBehaviour.h"

#include "board/objects/CampObjectBase.h"

void ObjectBehaviour::Initialize(CampObjectBase* host) {
    hostObject = host;
}

void ObjectBehaviour::Remove() {
    if (removed_) return;
    removed_ = true;
    hostObject.Reset();
    engine::Destroy(this);
}
