/*
 * Puts the picture at a given index on an image; a missing image or an index outside the list is
 * logged under the owner's name and leaves the image as it was.
 */
#include "game/shop/ShopPictures.h"

#include "engine/core/Log.h"

void ShowStatePicture(const std::string& owner, const engine::Ref<engine::Image>& image,
                      const std::vector<std::string>& pictures, int index) {
    if (!image) {
        engine::Log::Error(owner + ": no image to show the state picture on");
        return;
    }
    if (index < 0 || static_cast<size_t>(index) >= pictures.size()) {
        engine::Log::Error(owner + ": no state picture " + std::to_string(index) + " (" +
                           std::to_string(pictures.size()) + " given)");
        return;
    }
    image->sprite = pictures[static_cast<size_t>(index)];
}
