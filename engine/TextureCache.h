#pragma once
// Loads each image file once and keeps it by its name. Images may be stored
// encrypted (see ImageCipher.h); the key must be set before the first load.

#include "engine/Texture.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

class TextureCache {
  public:
    // The texture of an image asset, loaded on first use; null when the file is
    // missing or unreadable (reported once on standard error).
    Ptr<Texture> addImage(const std::string& name);
    Ptr<Texture> getTextureForKey(const std::string& name) const;
    // Loads the images not loaded yet, decoding them side by side on worker
    // threads: a screen of large pictures loads in about the time of one.
    void addImages(const std::vector<std::string>& names);

    // Decodes every image of the asset folders not loaded yet, one after
    // another on a worker thread, so that a screen finds its pictures ready
    // instead of decoding them on the frame that shows them; addImage takes
    // a picture from there. Where no thread can be started, does nothing.
    void preloadAllImages();
    // Waits until the preload has been through every image.
    void finishPreload();
    // How many pictures addImage took ready from the preload.
    std::size_t preloadedTaken() const { return preloadedTaken_; }

    // The size of an image asset from its file's header, without decoding
    // it (or the loaded texture's); none when the file is missing, unreadable
    // or not a PNG or JPEG.
    std::optional<Size> imageSize(const std::string& name);

    // In a player's window, until its first frame is shown, a screen may lay
    // out the pictures it does not show yet without decoding them, and
    // decode them as they come near the view. Off under a script and
    // headless: there every picture is decoded as the screen is made, so
    // runs repeat exactly.
    void setDeferringUnseen(bool deferring) { deferringUnseen_ = deferring; }
    bool isDeferringUnseen() const { return deferringUnseen_; }

    // The 128-bit key for encrypted images, as four 32-bit words. Only takes
    // effect before the first image is loaded.
    bool setDecryptionKey(const std::array<std::uint32_t, 4>& key);

    std::size_t loadCount() const { return loads_; }
    // Drops every texture (between tests, and when the renderer changes);
    // a preload still running is stopped first.
    void clear();
    ~TextureCache();

  private:
    // The file's bytes, decrypted when needed; none (reported) when missing
    // or unreadable.
    std::optional<std::string> readImage(const std::string& key);
    // Keeps a picture under its name; null (reported with the error) when it failed.
    Ptr<Texture> keep(const std::string& key, Ptr<Texture> texture, const std::string& error);
    void reportOnce(const std::string& key, const char* why);

    // A picture the preload made ready, taken out; null when it has none for the name.
    Ptr<Texture> takePreloaded(const std::string& key);
    void stopPreload();

    struct Preload;
    std::unique_ptr<Preload> preload_;
    std::size_t preloadedTaken_ = 0;
    std::map<std::string, Ptr<Texture>> textures_;
    std::set<std::string> reportedMissing_;
    std::optional<std::array<std::uint32_t, 4>> key_;
    bool anyLoaded_ = false;
    bool deferringUnseen_ = false;
    std::size_t loads_ = 0;
};

TextureCache& textures();

} // namespace engine
