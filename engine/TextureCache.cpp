#include "engine/TextureCache.h"

#include "engine/FileUtils.h"
#include "engine/ImageCipher.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

namespace engine {

Ptr<Texture> TextureCache::addImage(const std::string& name) {
    std::string key = FileUtils::normaliseName(name);
    if (auto found = textures_.find(key); found != textures_.end()) {
        return found->second;
    }
    auto report = [&](const char* why) {
        if (reportedMissing_.insert(key).second) {
            std::fprintf(stderr, "image %s: %s\n", key.c_str(), why);
        }
        return Ptr<Texture>();
    };
    std::string path = files().fullPathForFilename(key);
    if (path.empty()) {
        return report("not found");
    }
    auto bytes = files().readFile(path);
    if (!bytes) {
        return report("cannot be read");
    }
    anyLoaded_ = true;
    if (isEncryptedImage(*bytes)) {
        if (!key_) {
            return report("is encrypted and no key is set");
        }
        bytes = decryptImage(*bytes, *key_);
        if (!bytes) {
            return report("cannot be decrypted");
        }
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SDL_Surface* surface = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!surface) {
        return report(IMG_GetError());
    }
    Ptr<Texture> texture = Texture::createFromSurface(surface, key);
    if (!texture) {
        return report("cannot be converted");
    }
    ++loads_;
    textures_[key] = texture;
    return texture;
}

Ptr<Texture> TextureCache::getTextureForKey(const std::string& name) const {
    auto found = textures_.find(FileUtils::normaliseName(name));
    return found == textures_.end() ? nullptr : found->second;
}

bool TextureCache::setDecryptionKey(const std::array<std::uint32_t, 4>& key) {
    if (anyLoaded_) {
        std::fprintf(stderr, "image key: set after the first image was loaded; ignored\n");
        return false;
    }
    key_ = key;
    return true;
}

void TextureCache::clear() {
    textures_.clear();
    reportedMissing_.clear();
    loads_ = 0;
    anyLoaded_ = false;
}

TextureCache& textures() {
    static TextureCache instance;
    return instance;
}

} // namespace engine
