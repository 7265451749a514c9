// The scene's store of shared templates; its object is also the container under which pooled copies are
// parked. One per loaded scenes.
#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

class PrefabStorage : public engine::Component {
public:
    // The registered storage; when none is registered, the first in the loaded scenes (others are
    // destroyed with a warning). nullptr when there is none.
    static PrefabStorage* Instance();

    void Awake() override { instance = this; }

private:
    friend void ResetGameStatics();
    static inline engine::Ref<PrefabStorage> instance;
};
