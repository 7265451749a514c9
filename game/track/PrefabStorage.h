// The scene's store of shared templates (the hat models by hat id); its object is also the container
// under which pooled copies are parked. One per loaded scenes.
#pragma once

#include <vector>

#include "engine/data/FieldsFwd.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class PrefabStorage : public engine::Component {
public:
    // Hat models by hat id.
    std::vector<engine::Ref<engine::GameObject>> Hats;
    // The hat model for a negative hat id (no hat equipped).
    engine::Ref<engine::GameObject> DefaultHat;
    // Sky materials; kept for the designers, read by no code.
    std::vector<engine::Material> skyboxes;

    // The registered storage; when none is registered, the first in the loaded scenes (others are
    // destroyed with a warning). nullptr when there is none.
    static PrefabStorage* Instance();

    // The model of that hat id: DefaultHat for a negative id; nullptr (logged) past the end of Hats.
    engine::GameObject* HatTemplate(int id) const;

    void Awake() override { instance = this; }

    static void BindFields(engine::Fields<PrefabStorage>& f);

private:
    friend void ResetGameStatics();
    static inline engine::Ref<PrefabStorage> instance;
};
