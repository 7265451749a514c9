// One page dot under a shop tab.
#pragma once

#include <string>
#include <vector>

#include "engine/data/FieldsFwd.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

class ElementTabBottom : public engine::Component {
public:
    engine::Ref<engine::Image> imgIcon;
    // 0 the current page, 1 another page.
    std::vector<std::string> listSprTab;

    void Setup(bool current);

    static void BindFields(engine::Fields<ElementTabBottom>& f);
};
