// A kill zone: the runner entering its trigger volume dies in its next move step, even while protected
// after a revive.
#pragma once

#include "engine/scene/Component.h"

class Chamdaynoidau : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
