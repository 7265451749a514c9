// The GL textures of the pictures made while the game runs (engine::Texture: downloaded creatives, video
// frames): one per picture, uploaded again when its version changes, deleted once the picture is gone.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "app/desktop/Gl.h"
#include "engine/ui/Texture.h"

namespace desktop {

class RuntimeTextures {
public:
    RuntimeTextures() = default;
    RuntimeTextures(const RuntimeTextures&) = delete;
    RuntimeTextures& operator=(const RuntimeTextures&) = delete;
    ~RuntimeTextures();

    // The picture's texture, its pixels up to date; 0 for an empty picture. Needs a current GL context.
    GLuint TextureOf(const std::shared_ptr<const engine::Texture>& picture);
    // Deletes the textures of pictures that are gone.
    void Sweep();

private:
    struct Entry {
        std::weak_ptr<const engine::Texture> picture;
        GLuint id = 0;
        uint64_t version = 0;
    };
    std::map<const engine::Texture*, Entry> entries_;
};

}  // namespace desktop
