// Shared by the shop's widgets that pick a state picture from a short list.
#pragma once

#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"

// Puts picture `index` of `pictures` on `image`; a missing image or picture is logged by `owner`'s name.
void ShowStatePicture(const std::string& owner, const engine::Ref<engine::Image>& image,
                      const std::vector<std::string>& pictures, int index);
