#include "engine/TextureCache.h"

#include "engine/FileUtils.h"
#include "engine/ImageCipher.h"
#include "engine/Platform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <future>

namespace engine {

namespace {

// A PNG or JPEG held in memory, decoded; safe on any thread.
struct Decoded {
    SDL_Surface* surface = nullptr;
    std::string error; // why there is no surface (SDL keeps errors per thread)
};

Decoded decode(const std::string& bytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = stream ? IMG_Load_RW(stream, 1) : nullptr;
    return {surface, surface ? std::string() : std::string(IMG_GetError())};
}

} // namespace

void TextureCache::reportOnce(const std::string& key, const char* why) {
    if (reportedMissing_.insert(key).second) {
        std::fprintf(stderr, "image %s: %s\n", key.c_str(), why);
    }
}

std::optional<std::string> TextureCache::readImage(const std::string& key) {
    std::string path = files().fullPathForFilename(key);
    if (path.empty()) {
        reportOnce(key, "not found");
        return std::nullopt;
    }
    auto bytes = files().readFile(path);
    if (!bytes) {
        reportOnce(key, "cannot be read");
        return std::nullopt;
    }
    anyLoaded_ = true;
    if (isEncryptedImage(*bytes)) {
        if (!key_) {
            reportOnce(key, "is encrypted and no key is set");
            return std::nullopt;
        }
        bytes = decryptImage(*bytes, *key_);
        if (!bytes) {
            reportOnce(key, "cannot be decrypted");
            return std::nullopt;
        }
    }
    return bytes;
}

Ptr<Texture> TextureCache::keep(const std::string& key, SDL_Surface* decoded, const std::string& error) {
    if (!decoded) {
        reportOnce(key, error.c_str());
        return nullptr;
    }
    Ptr<Texture> texture = Texture::createFromSurface(decoded, key);
    if (!texture) {
        reportOnce(key, "cannot be converted");
        return nullptr;
    }
    ++loads_;
    textures_[key] = texture;
    return texture;
}

Ptr<Texture> TextureCache::addImage(const std::string& name) {
    std::string key = FileUtils::normaliseName(name);
    if (auto found = textures_.find(key); found != textures_.end()) {
        return found->second;
    }
    auto bytes = readImage(key);
    if (!bytes) {
        return nullptr;
    }
    Decoded decoded = decode(*bytes);
    return keep(key, decoded.surface, decoded.error);
}

void TextureCache::addImages(const std::vector<std::string>& names) {
    // Files are found and read here; only the decoding runs on the workers.
    struct Work {
        std::string key;
        std::string bytes;
        std::future<Decoded> decoded;
    };
    std::vector<Work> work;
    for (const std::string& name : names) {
        std::string key = FileUtils::normaliseName(name);
        bool queued = std::any_of(work.begin(), work.end(), [&](const Work& w) { return w.key == key; });
        if (queued || textures_.count(key)) {
            continue;
        }
        if (auto bytes = readImage(key)) {
            work.push_back({key, std::move(*bytes), {}});
        }
    }
    for (Work& each : work) {
        // Where no thread can be started (a browser), each is decoded in turn by get()
        // below: asked for async there, the future would wait for ever.
        constexpr auto policy = kThreadsAvailable ? std::launch::async : std::launch::deferred;
        each.decoded = std::async(policy, decode, std::cref(each.bytes));
    }
    for (Work& each : work) {
        Decoded decoded = each.decoded.get();
        keep(each.key, decoded.surface, decoded.error);
    }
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
