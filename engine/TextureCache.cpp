#include "engine/TextureCache.h"

#include "engine/FileUtils.h"
#include "engine/ImageCipher.h"
#include "engine/ImageSize.h"
#include "engine/Platform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <mutex>
#include <thread>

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

// The same, on a thread that SDL did not start: SDL's per-thread state (the
// text of the last error) is let go before the thread ends, as SDL asks.
Decoded decodeOnWorker(const std::string& bytes) {
    Decoded decoded = decode(bytes);
    SDL_TLSCleanup();
    return decoded;
}

// A picture put into the texture format, ready to keep, or why not.
struct Converted {
    Ptr<Texture> texture;
    std::string error;
};

Converted inTextureFormat(const Decoded& decoded, const std::string& key) {
    if (!decoded.surface) {
        return {nullptr, decoded.error};
    }
    Ptr<Texture> texture = Texture::createFromSurface(decoded.surface, key);
    return {texture, texture ? std::string() : std::string("cannot be converted")};
}

Converted convert(const std::string& bytes, const std::string& key) {
    return inTextureFormat(decode(bytes), key);
}

std::optional<std::string> readWhole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool isImageFile(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

} // namespace

// The worker and what it has made ready. The worker reads only what it was
// handed (full paths and the key), so it shares nothing with the main thread
// but `ready`, under the mutex.
struct TextureCache::Preload {
    struct Image {
        std::string key, path;
    };
    std::vector<Image> images;
    std::optional<std::array<std::uint32_t, 4>> decryptionKey;
    std::mutex mutex;
    std::map<std::string, Ptr<Texture>> ready;
    std::atomic<bool> stop{false};
    std::thread worker;

    void run() {
        decodeAll();
        SDL_TLSCleanup(); // SDL's state for this thread, which SDL did not start
    }

    void decodeAll() {
        for (const Image& image : images) {
            if (stop.load()) {
                return;
            }
            // A picture that fails here is left to addImage, which reports why.
            auto bytes = readWhole(image.path);
            if (bytes && isEncryptedImage(*bytes)) {
                bytes = decryptionKey ? decryptImage(*bytes, *decryptionKey) : std::nullopt;
            }
            if (!bytes) {
                continue;
            }
            Converted converted = convert(*bytes, image.key);
            if (converted.texture) {
                // Handed over whole: the worker keeps no reference (counts are not atomic).
                std::lock_guard lock(mutex);
                ready[image.key] = std::move(converted.texture);
            }
        }
    }
};

TextureCache::~TextureCache() {
    stopPreload();
}

void TextureCache::preloadAllImages() {
    if (!kThreadsAvailable || preload_) {
        return;
    }
    auto preload = std::make_unique<Preload>();
    preload->decryptionKey = key_;
    std::set<std::string> seen;
    for (const std::string& folder : files().searchPaths()) {
        std::error_code error;
        std::filesystem::recursive_directory_iterator walk(folder, error), end;
        for (; !error && walk != end; walk.increment(error)) {
            if (!walk->is_regular_file(error) || !isImageFile(walk->path())) {
                continue;
            }
            std::string key = FileUtils::normaliseName(
                std::filesystem::relative(walk->path(), folder, error).generic_string());
            // The first search path that has a name is the one it loads from.
            if (!error && seen.insert(key).second && !textures_.count(key)) {
                preload->images.push_back({key, files().fullPathForFilename(key)});
            }
        }
    }
    preload->worker = std::thread([raw = preload.get()] { raw->run(); });
    preload_ = std::move(preload);
}

Ptr<Texture> TextureCache::takePreloaded(const std::string& key) {
    if (!preload_) {
        return nullptr;
    }
    std::lock_guard lock(preload_->mutex);
    auto found = preload_->ready.find(key);
    if (found == preload_->ready.end()) {
        return nullptr;
    }
    Ptr<Texture> texture = std::move(found->second);
    preload_->ready.erase(found);
    return texture;
}

void TextureCache::finishPreload() {
    if (preload_ && preload_->worker.joinable()) {
        preload_->worker.join();
    }
}

void TextureCache::stopPreload() {
    if (preload_) {
        preload_->stop.store(true);
        if (preload_->worker.joinable()) {
            preload_->worker.join();
        }
        preload_.reset();
    }
}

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

Ptr<Texture> TextureCache::keep(const std::string& key, Ptr<Texture> texture, const std::string& error) {
    if (!texture) {
        reportOnce(key, error.c_str());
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
    if (Ptr<Texture> ready = takePreloaded(key)) {
        ++loads_;
        ++preloadedTaken_;
        anyLoaded_ = true;
        textures_[key] = ready;
        return ready;
    }
    auto bytes = readImage(key);
    if (!bytes) {
        return nullptr;
    }
    Converted converted = convert(*bytes, key);
    return keep(key, std::move(converted.texture), converted.error);
}

void TextureCache::addImages(const std::vector<std::string>& names) {
    // Files are found and read here; only the decoding runs on the workers
    // (converted one at a time here, a screen's pictures are not all held
    // twice at once).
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
        if (Ptr<Texture> ready = takePreloaded(key)) {
            ++loads_;
            ++preloadedTaken_;
            textures_[key] = ready;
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
        each.decoded = std::async(policy, kThreadsAvailable ? decodeOnWorker : decode, std::cref(each.bytes));
    }
    for (Work& each : work) {
        Converted converted = inTextureFormat(each.decoded.get(), each.key);
        keep(each.key, std::move(converted.texture), converted.error);
    }
}

std::optional<Size> TextureCache::imageSize(const std::string& name) {
    std::string key = FileUtils::normaliseName(name);
    if (auto found = textures_.find(key); found != textures_.end()) {
        return found->second->getContentSize();
    }
    auto bytes = readImage(key);
    auto size = bytes ? imageSizeOf(*bytes) : std::nullopt;
    if (!size) {
        return std::nullopt;
    }
    return Size(static_cast<float>(size->width), static_cast<float>(size->height));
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
    stopPreload();
    preloadedTaken_ = 0;
    textures_.clear();
    reportedMissing_.clear();
    loads_ = 0;
    anyLoaded_ = false;
    deferringUnseen_ = false;
}

TextureCache& textures() {
    static TextureCache instance;
    return instance;
}

} // namespace engine
