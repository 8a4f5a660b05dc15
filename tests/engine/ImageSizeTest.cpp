// The size of a picture from its header: PNG and JPEG headers of every kind
// the game ships, and bytes that are not one give no size rather than a guess.

#include "engine/ImageSize.h"
#include "EngineFixture.h"
#include "engine/TextureCache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace engine;

namespace {
// Takes ints so that values above 127, such as 0x89, can be listed without a narrowing error.
// Zeros are kept, as bytes are appended one at a time.
std::string bytesOf(std::initializer_list<int> values) {
    std::string bytes;
    for (int value : values) {
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

// A PNG's signature and header chunk for a picture of the size.
std::string pngHeader(int width, int height) {
    // 29 bytes in all, with each side as four bytes, highest first: 640 becomes 0, 0, 2, 128. The
    // width sits at bytes 16 to 19 and the height at 20 to 23.
    return bytesOf({0x89,
                    'P',
                    'N',
                    'G',
                    '\r',
                    '\n',
                    0x1A,
                    '\n',
                    0,
                    0,
                    0,
                    13,
                    'I',
                    'H',
                    'D',
                    'R',
                    (width >> 24) & 255,
                    (width >> 16) & 255,
                    (width >> 8) & 255,
                    width & 255,
                    (height >> 24) & 255,
                    (height >> 16) & 255,
                    (height >> 8) & 255,
                    height & 255,
                    8,
                    6,
                    0,
                    0,
                    0});
}

// A JPEG's start, an application segment and a frame header of the marker.
std::string jpegHeader(int marker, int width, int height) {
    // Segment lengths count their own two bytes: 6 covers "JFIF", 11 covers the nine bytes after
    // it. The doubled 0xFF is a fill byte, which JPEG allows before a marker. Height comes before
    // width here, unlike in PNG.
    return bytesOf({0xFF,        0xD8,         0xFF,       0xE0,        0,      6, 'J',  'F',
                    'I',         'F',          0xFF,       0xFF,        marker, 0, 11,   8,
                    height >> 8, height & 255, width >> 8, width & 255, 3,      1, 0x22, 0});
}

std::string fileBytes(const std::string& path) {
    // Binary mode keeps every byte as stored; a file that cannot be opened gives an empty string.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
} // namespace

TEST(ImageSize, HeadersGiveTheirSizeAndAnythingElseNone) {
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<std::pair<int, int>> size;
    };
    const std::string png = pngHeader(640, 960);
    const std::string jpeg = jpegHeader(0xC0, 640, 960);
    // The cuts fall at chosen places. Twenty bytes of the PNG end just after its width, so the
    // height is missing. The JPEG has 24 bytes, and dropping 8 ends it just before its height. The
    // overlong segment claims 65535 bytes in a string of six.
    const Case cases[] = {
        {"png", png, std::pair(640, 960)},
        {"baseline jpeg", jpeg, std::pair(640, 960)},
        {"progressive jpeg", jpegHeader(0xC2, 33, 7), std::pair(33, 7)},
        {"png cut short", png.substr(0, 20), std::nullopt},
        {"jpeg cut in its frame header", jpeg.substr(0, jpeg.size() - 8), std::nullopt},
        {"jpeg with a zero side", jpegHeader(0xC0, 0, 960), std::nullopt},
        {"png with a zero side", pngHeader(640, 0), std::nullopt},
        {"jpeg whose scan comes before a frame header", jpegHeader(0xDA, 640, 960), std::nullopt},
        {"a segment length that runs past the end", bytesOf({0xFF, 0xD8, 0xFF, 0xE0, 0xFF, 0xFF}),
         std::nullopt},
        {"a broken marker", bytesOf({0xFF, 0xD8, 0x12, 0x34, 0, 0}), std::nullopt},
        {"text", "not a picture at all", std::nullopt},
        {"nothing", "", std::nullopt},
    };
    for (const Case& c : cases) {
        auto size = imageSizeOf(c.bytes);
        // Stops here on a mismatch, since the comparison below reads the expected size, which must
        // then exist.
        ASSERT_EQ(size.has_value(), c.size.has_value()) << c.what;
        if (size) {
            EXPECT_EQ(std::pair(size->width, size->height), *c.size) << c.what;
        }
    }
}

// A suite name of its own, because GoogleTest does not let TEST and TEST_F share one.
class ImageSizeOfAssets : public EngineTest {};

// The shipped pictures' headers agree with what decoding them gives, and
// reading a size decodes nothing.
TEST_F(ImageSizeOfAssets, TheSizeOfAShippedPictureIsTheSizeItDecodesTo) {
    for (const std::string name : {"images/WM/part1.jpg", "images/coin.png"}) {
        // The size is asked for before addImage loads the picture. An unchanged count and no
        // texture under the key then show that it came without a load.
        std::size_t loads = textures().loadCount();
        auto size = textures().imageSize(name);
        EXPECT_EQ(textures().loadCount(), loads) << name;
        EXPECT_EQ(textures().getTextureForKey(name), nullptr) << name;
        auto texture = textures().addImage(name);
        // Both must be there before either is dereferenced below.
        ASSERT_TRUE(size && texture) << name;
        EXPECT_EQ(*size, texture->getContentSize()) << name;
    }
    EXPECT_EQ(textures().imageSize("images/none.png"), std::nullopt);
    // A shipped file that is no picture gives no size either.
    EXPECT_FALSE(imageSizeOf(fileBytes(std::string(CANDYTRAIL_ASSET_DIR) + "/services.cfg")));
}
