/*
 * Keeps a map from a picture's address to its GL texture. TextureOf creates or refreshes an entry
 * on demand, while Sweep and the destructor delete textures, so all three need the context
 * current. The weak pointer in an entry does not keep the picture alive, and tells whether the
 * address still belongs to the same one.
 */
#include "app/desktop/RuntimeTextures.h"

#include "app/desktop/GlProgram.h"

namespace desktop {

RuntimeTextures::~RuntimeTextures() {
    for (auto& [key, entry] : entries_)
        glDeleteTextures(1, &entry.id);
}

GLuint RuntimeTextures::TextureOf(const std::shared_ptr<const engine::Texture>& picture) {
    if (!picture || picture->width() <= 0 || picture->height() <= 0) return 0;
    // An unknown picture gets an empty entry with id 0, the same state the reset below leaves, so
    // both continue into the creation branch.
    Entry& entry = entries_[picture.get()];
    // A picture made where a gone one was is another picture.
    if (entry.id && entry.picture.lock() != picture) {
        glDeleteTextures(1, &entry.id);
        entry = {};
    }
    if (!entry.id) {
        entry.picture = picture;
        entry.id = MakeTexture(picture->width(), picture->height(), 4, picture->rgba().data());
        entry.version = picture->version();
    } else if (entry.version != picture->version()) {
        glBindTexture(GL_TEXTURE_2D, entry.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->width(), picture->height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, picture->rgba().data());
        entry.version = picture->version();
    }
    return entry.id;
}

void RuntimeTextures::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.picture.expired()) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.id);
        // erase returns the next iterator; the erased one can't be advanced.
        it = entries_.erase(it);
    }
}

}  // namespace desktop
