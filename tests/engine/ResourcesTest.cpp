/*
 * Exercises the engine from files on disk to pixels drawn: path lookup, the texture cache with its
 * decryption, parallel loading and preloading, text labels, particle systems, and the scaled
 * copies that textures keep. Most tests first put small files under the fixture's temporary
 * folder, then ask the shared cache or a create function for them and compare counters, sizes or
 * raw bytes. The cache is state that the steps of a test share, so a test that needs a fresh
 * decode or a fresh counter clears it and keeps its own pointer to the earlier texture. Label
 * tests skip themselves when their font is not found.
 */
#include "EngineFixture.h"

#include "engine/Action.h"
#include "engine/FileUtils.h"
#include "engine/ImageCipher.h"
#include "engine/Label.h"
#include "engine/ParticleSystem.h"
#include "engine/Plist.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace engine;

namespace {
// Writes a small PNG of one colour and returns its bytes.
std::string pngBytes(const std::string& path, int w, int h) {
    // Saving a PNG does not create folders, and callers pass nested paths such as
    // images/deep/b.png.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // A null rectangle fills the whole surface. Alpha 255 makes the picture fully opaque.
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 40, 90, 255));
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    // Read back in binary so that the returned string is the exact file content: the encryption
    // test seals these bytes and needs them to decode again. Other callers want just the file and
    // ignore the result.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
} // namespace

// Files are written below "assets/" but asked for without it, so the lookup has to go through a
// search path. A missing file resolves to an empty string, not to the name that was asked for, and
// the writable path ends in a slash so that a file name can be appended directly.
TEST_F(EngineTest, FilesResolveThroughSearchPathsAndReadBackslashesAsFolders) {
    writeFile("assets/Particles/a.txt", "asset");
    EXPECT_EQ(files().getStringFromFile("Particles\\a.txt"), "asset");
    EXPECT_EQ(files().fullPathForFilename("Particles/missing.txt"), "");
    EXPECT_EQ(files().getWritablePath().back(), '/');
}

TEST_F(EngineTest, TheTextureCacheLoadsEachImageOnce) {
    pngBytes(folder() + "/assets/images/tile.png", 8, 4);
    // Reads are compared as a difference, since the counter may already have moved before this
    // point.
    auto before = files().readCount();
    auto first = textures().addImage("images/tile.png");
    // The same file spelled with a backslash: both spellings must lead to one cache entry, hence
    // the same pointer and a single read below.
    auto second = textures().addImage("images\\tile.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(files().readCount() - before, 1u);
    EXPECT_EQ(first->width(), 8);
    EXPECT_EQ(textures().addImage("images/none.png"), nullptr);
    auto sprite = Sprite::create("images/tile.png");
    ASSERT_TRUE(sprite);
    // An unscaled sprite takes its size from the picture, 8 by 4 pixels here.
    EXPECT_EQ(sprite->getContentSize(), Size(8, 4));
    EXPECT_EQ(Sprite::create("images/none.png"), nullptr);
}

TEST_F(EngineTest, EncryptedImagesLoadWithTheRightKeyOnly) {
    std::string plain = pngBytes(folder() + "/plain.png", 6, 6);
    // The key is 32 hex digits, and spaces between groups are accepted. The result is optional and
    // is dereferenced directly because this text is known to parse.
    ImageKey key = *parseImageKey("00112233 44556677 8899aabb ccddeeff");
    // The braces set all sixteen bytes to zero before one is changed; without them the rest would
    // be indeterminate.
    std::array<std::uint8_t, 16> nonce{};
    nonce[3] = 7;
    std::string sealed = encryptImage(plain, key, nonce);
    EXPECT_NE(sealed.find("CTX1"), std::string::npos);
    writeFile("assets/images/secret.png", sealed);
    writeFile("assets/images/other.png", sealed);

    EXPECT_EQ(textures().addImage("images/secret.png"), nullptr); // no key yet
    // The cache is emptied between the failed attempt and setting the key, because a key is
    // refused once images are loaded.
    textures().clear();
    ASSERT_TRUE(textures().setDecryptionKey(key));
    auto texture = textures().addImage("images/secret.png");
    ASSERT_TRUE(texture);
    // The width comes from the decoded PNG, so a match shows that the sealed bytes were turned
    // back into a picture, not merely found.
    EXPECT_EQ(texture->width(), 6);
    // Too late to change the key once images are loaded.
    EXPECT_FALSE(textures().setDecryptionKey(*parseImageKey("ffffffffffffffffffffffffffffffff")));
    // Three digits are too few for a key, so the parse gives an empty result instead of padding
    // it.
    EXPECT_FALSE(parseImageKey("123"));
}

// Setters only note a change; getInkBox needs the drawn text and so forces a pending render. The
// test uses it to choose when rendering happens and reads renderCount around it.
TEST_F(EngineTest, LabelsRenderOnlyWhenTheirTextOrLookChanges) {
    auto label = Label::createWithTTF("05| 05:00", "fonts/consolaz.ttf", 20);
    ASSERT_TRUE(label);
    if (!label->hasFont()) {
        GTEST_SKIP() << "the built font is not in the asset folder yet";
    }
    // Made, outlined and kept to a width like a level button's label: drawn once.
    label->enableOutline({50, 50, 50, 255}, 1);
    label->setMaxWidth(400);
    EXPECT_EQ(label->renderCount(), 0) << "nothing is drawn before the label is";
    label->getInkBox();
    EXPECT_EQ(label->renderCount(), 1);
    // Kept as the size of one outlined line, for comparison with the wrapped text further down.
    const Size size = label->getContentSize();
    EXPECT_GT(size.width, 0);
    label->setString("05| 05:00");
    label->getInkBox();
    EXPECT_EQ(label->renderCount(), 1) << "the same text again";
    label->setString("05| 04:59");
    label->setTextColor({255, 0, 0, 255});
    label->getInkBox();
    EXPECT_EQ(label->renderCount(), 2) << "two changes, one render";

    // Another label with a text and look already drawn shares the picture.
    auto twin = Label::createWithTTF("05| 04:59", "fonts/consolaz.ttf", 20);
    // The twin must match in text, font, size, outline and colour to share the picture. It has no
    // maximum width while the first label has 400, which makes no difference as the text fits.
    twin->enableOutline({50, 50, 50, 255}, 1);
    twin->setTextColor({255, 0, 0, 255});
    twin->getInkBox();
    // Zero even after getInkBox: the picture came from the first label's render.
    EXPECT_EQ(twin->renderCount(), 0);
    EXPECT_EQ(twin->getContentSize(), label->getContentSize());

    // Wrapping width 80 with height 0 leaves the height open, so it grows with the number of
    // lines.
    auto wrapped = Label::createWithTTF("a few words that need more than one line", "fonts/consolaz.ttf", 20,
                                        {80, 0}, TextHAlignment::Center);
    EXPECT_FLOAT_EQ(wrapped->getContentSize().width, 80);
    // More than twice the height of a single line shows that the text really was broken into
    // several.
    EXPECT_GT(wrapped->getContentSize().height, size.height * 2);
    // A wrapped text's size is known only once drawn: a second label that
    // shares the picture takes its size too, or it would show nothing.
    auto wrappedTwin = Label::createWithTTF("a few words that need more than one line", "fonts/consolaz.ttf",
                                            20, {80, 0}, TextHAlignment::Center);
    EXPECT_EQ(wrappedTwin->renderCount(), 0);
    EXPECT_EQ(wrappedTwin->getContentSize(), wrapped->getContentSize());
    auto plain = Label::createWithTTF("05| 05:00", "fonts/consolaz.ttf", 20);
    auto outlined = Label::createWithTTF("05| 05:00", "fonts/consolaz.ttf", 20);
    outlined->enableOutline({0, 0, 0, 255}, 1);
    // An outline of 1 adds a pixel on the left and one on the right, hence 2 in width.
    EXPECT_FLOAT_EQ(outlined->getContentSize().width, plain->getContentSize().width + 2);
}

// A label knows its size before its text is drawn; the drawn text must come
// out at exactly that size, or layouts made from it would be off.
TEST_F(EngineTest, ALabelsSizeBeforeDrawingIsTheSizeItIsDrawnAt) {
    struct Look {
        int outline;
        bool shadow;
        float maxWidth;
    };
    // Zero means no outline in the first column and no width limit in the last. The final look,
    // limited to 30, makes the wider texts shrink, so measuring must agree with drawing at a
    // reduced size too.
    const Look looks[] = {{0, false, 0}, {1, false, 0}, {2, true, 0}, {0, true, 0}, {1, false, 30}};
    const char* texts[] = {"level 1", "level 100", "05| 05:00", "x12345", "Level 7", "\"", "Thank you", "g"};
    int checked = 0;
    // Three fonts, four sizes, eight texts and five looks give 3 * 4 * 8 * 5 = 480 labels when all
    // the fonts are present.
    for (const std::string font :
         {"fonts/Marker Felt.ttf", "fonts/consolaz.ttf", "fonts/SFUVAGRoundedRegular.TTF"}) {
        for (float size : {9.0f, 14.0f, 22.0f, 44.0f}) {
            for (const char* text : texts) {
                for (const Look& look : looks) {
                    auto label = Label::createWithTTF(text, font, size);
                    if (!label->hasFont()) {
                        continue;
                    }
                    if (look.outline) {
                        label->enableOutline({50, 50, 50, 255}, look.outline);
                    }
                    if (look.shadow) {
                        label->enableShadow({0, 0, 0, 255}, {2, -2});
                    }
                    label->setMaxWidth(look.maxWidth);
                    // Must be read before getInkBox. Afterwards both sizes would come from the
                    // drawn text and the comparison would prove nothing.
                    const Size measured = label->getContentSize();
                    label->getInkBox(); // draws the text
                    EXPECT_EQ(label->getContentSize(), measured)
                        << font << " " << size << " \"" << text << "\" outline " << look.outline;
                    ++checked;
                }
            }
        }
    }
    // A single missing font is passed over in the loop, but with none at all nothing was compared,
    // and that is reported as a skip and not as a pass.
    if (checked == 0) {
        GTEST_SKIP() << "the built fonts are not in the asset folder yet";
    }
}

TEST_F(EngineTest, ALabelWithAMaxWidthShrinksOnlyTheTextsThatWouldBeWider) {
    auto label = Label::createWithTTF("1234567", "fonts/consolaz.ttf", 20);
    if (!label->hasFont()) {
        GTEST_SKIP() << "the built font is not in the asset folder yet";
    }
    const Size natural = label->getContentSize();
    // Half the natural width cannot hold the text at size 20, so the label has to choose a smaller
    // rendered size. The requested size stays apart from it, which is what lets a later, shorter
    // text return to 20.
    label->setMaxWidth(natural.width / 2);
    EXPECT_LE(label->getContentSize().width, natural.width / 2);
    EXPECT_LT(label->getRenderedFontSize(), 20);
    EXPECT_LT(label->getContentSize().height, natural.height);
    EXPECT_FLOAT_EQ(label->getFontSize(), 20) << "the size asked for is kept";

    // The width is kept to as the text changes, and a text that fits keeps its size.
    label->setString("1");
    EXPECT_EQ(label->getRenderedFontSize(), 20);
    // Far longer than the first text, so the size fitted earlier would be too large: the fit has
    // to be worked out again for each new text.
    label->setString("12345678901234567890");
    EXPECT_LE(label->getContentSize().width, natural.width / 2);

    // The outline and the shadow count in the width.
    auto decorated = Label::createWithTTF("05| 05:00", "fonts/consolaz.ttf", 20);
    decorated->enableOutline({0, 0, 0, 255}, 2);
    decorated->enableShadow({0, 0, 0, 255}, {2, -2});
    const float wide = decorated->getContentSize().width;
    // One unit below the full decorated width. If the outline and shadow were left out of the fit,
    // the glyphs alone would pass as narrow enough and the label would stay too wide.
    decorated->setMaxWidth(wide - 1);
    EXPECT_LE(decorated->getContentSize().width, wide - 1);
    // Zero lifts the limit and brings back the full size.
    decorated->setMaxWidth(0);
    EXPECT_FLOAT_EQ(decorated->getContentSize().width, wide);
}

TEST_F(EngineTest, ALabelKnowsWhereItsGlyphsAreDrawn) {
    auto quote = Label::createWithTTF("\"", "fonts/Marker Felt.ttf", 60);
    if (!quote->hasFont()) {
        GTEST_SKIP() << "the built font is not in the asset folder yet";
    }
    // The ink box is the part of the label covered by glyphs, in the label's own coordinates with
    // y upwards. It therefore lies within the content size.
    const Rect ink = quote->getInkBox();
    const Size box = quote->getContentSize();
    ASSERT_GT(ink.size.width, 0);
    EXPECT_GE(ink.minX(), 0);
    EXPECT_LE(ink.maxX(), box.width);
    // A quote mark hangs in the upper half of its line.
    EXPECT_GT(ink.minY(), box.height / 2);
    EXPECT_LE(ink.maxY(), box.height);

    // With no glyphs there is no ink, and the box must be empty rather than left over from the
    // quote mark.
    quote->setString("");
    EXPECT_EQ(quote->getInkBox().size.width, 0);
}

// The label is still created and keeps its text, so callers get an object and not null; hasFont is
// how they learn that nothing can be shown.
TEST_F(EngineTest, AMissingFontGivesALabelThatShowsNothing) {
    auto label = Label::createWithTTF("hello", "fonts/none.ttf", 20);
    ASSERT_TRUE(label);
    EXPECT_FALSE(label->hasFont());
    EXPECT_EQ(label->getString(), "hello");
}

TEST_F(EngineTest, ParticleSystemsReadTheirPlistAndEmit) {
    // The picture lies beside the plist, which names it as plain "spark.png". The expected
    // imageName shows that the name is resolved against the plist's folder.
    pngBytes(folder() + "/assets/Particles/spark.png", 4, 4);
    // A duration of -1 means emitting until stopped. Each particle lives 0.5 seconds, and at most
    // 50 exist together.
    writeFile("assets/Particles/Spark.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><integer>50</integer>
<key>duration</key><real>-1</real>
<key>particleLifespan</key><real>0.5</real>
<key>startParticleSize</key><real>10</real>
<key>finishParticleSize</key><real>2</real>
<key>speed</key><real>40</real>
<key>angle</key><real>90</real>
<key>angleVariance</key><real>20</real>
<key>gravityy</key><real>30</real>
<key>blendFuncSource</key><integer>770</integer>
<key>blendFuncDestination</key><integer>1</integer>
<key>startColorRed</key><real>1</real><key>startColorAlpha</key><real>1</real>
<key>textureFileName</key><string>spark.png</string>
</dict></plist>)");
    auto scene = startScene();
    auto fire = ParticleSystem::create("Particles\\Spark.plist");
    ASSERT_TRUE(fire);
    EXPECT_EQ(fire->imageName(), "Particles/spark.png");
    EXPECT_EQ(fire->getTotalParticles(), 50);
    scene->addChild(fire);
    runFrames(30);
    EXPECT_GT(fire->getParticleCount(), 20);
    // Stopping ends the emission but does not remove living particles. The 40 frames that follow
    // give the last of them time to live out their half second.
    fire->stopSystem();
    runFrames(40);
    EXPECT_EQ(fire->getParticleCount(), 0);
    EXPECT_EQ(ParticleSystem::create("Particles/none.plist"), nullptr);
}

// A value is checked for each type it is read as. 2147483648 is one past the largest int, so
// getInt gives the fallback while getFloat still returns it; 1e40 is beyond float's largest, about
// 3.4e38, so both give -7. Text that is not wholly a number, such as 12abc, also falls back.
TEST(Plist, NumbersOutsideTheirRangeReadAsTheFallback) {
    struct Case {
        const char* text;
        // Fractions are cut off for an int, so 0.45 reads as 0 and not as the fallback.
        int asInt;
        float asFloat;
    };
    // The fallback is -7 for both.
    const Case cases[] = {
        {"<real>70</real>", 70, 70.0f},
        {"<real>70.0</real>", 70, 70.0f},
        {"<integer> -5 </integer>", -5, -5.0f},
        {"<real>0.45</real>", 0, 0.45f},
        {"<integer>2147483647</integer>", 2147483647, 2147483647.0f},
        {"<integer>2147483648</integer>", -7, 2147483648.0f},
        {"<integer>99999999999999999999</integer>", -7, 1e20f},
        {"<real>1e40</real>", -7, -7.0f},
        {"<real>-1e40</real>", -7, -7.0f},
        {"<real>1e400</real>", -7, -7.0f},
        {"<real>nan</real>", -7, -7.0f},
        {"<real>inf</real>", -7, -7.0f},
        {"<real>12abc</real>", -7, -7.0f},
        {"<real></real>", -7, -7.0f},
    };
    for (const auto& c : cases) {
        auto plist =
            PlistDictionary::parse(std::string("<plist><dict><key>n</key>") + c.text + "</dict></plist>");
        // A bad number does not fail the parse. It shows when the value is read, where the
        // caller's fallback applies.
        ASSERT_TRUE(plist) << c.text;
        EXPECT_EQ(plist->getInt("n", -7), c.asInt) << c.text;
        // Compared with float tolerance, since a value such as 2147483647 has no exact float.
        EXPECT_FLOAT_EQ(plist->getFloat("n", -7), c.asFloat) << c.text;
    }
}

TEST_F(EngineTest, AParticleFileAskingForMillionsGetsTheCap) {
    // Both counts fit in an int, so they are read as given and it is the cap that acts, not the
    // out-of-range fallback. The tiny lifespan makes emission extreme as well: 2000000000 / 1e-30
    // is 2e39, more than a float can hold.
    for (const char* count : {"20000000", "2000000000"}) {
        writeFile("assets/Particles/Huge.plist",
                  std::string("<plist><dict><key>maxParticles</key><integer>") + count +
                      "</integer><key>particleLifespan</key><real>1e-30</real></dict></plist>");
        auto scene = startScene();
        auto fire = ParticleSystem::create("Particles/Huge.plist");
        ASSERT_TRUE(fire) << count;
        EXPECT_EQ(fire->getTotalParticles(), ParticleSystem::kMaxParticles) << count;
        scene->addChild(fire);
        // The limit is checked on live particles too, so some frames must run for emission to
        // happen.
        runFrames(2);
        EXPECT_LE(fire->getParticleCount(), ParticleSystem::kMaxParticles) << count;
    }
}

TEST_F(EngineTest, AnExplosionBurstsOnceAndRemovesItself) {
    auto scene = startScene();
    auto burst = ParticleExplosion::create();
    burst->setAutoRemoveOnFinish(true);
    burst->setLife(0.5f);
    // No variance, so all particles die at 0.5 seconds and the moment of removal is predictable.
    burst->setLifeVar(0.0f);
    scene->addChild(burst, 100);
    runFrames(10);
    EXPECT_GT(burst->getParticleCount(), 0);
    // Inactive means that emission is over, even though particles are still alive. Removal has to
    // wait for the last of them, which the next 60 frames allow for.
    EXPECT_FALSE(burst->isActive());
    runFrames(60);
    EXPECT_TRUE(scene->getChildren().empty());
}

TEST_F(EngineTest, ImagesLoadedSideBySideAreTheImagesLoadedOneByOne) {
    const std::vector<std::string> names = {"images/WM/part1.jpg", "images/coin.png", "images/none.png",
                                            "images/coin.png", "images/WM/part2.jpg"};
    // Five names hold one duplicate and one missing file, leaving three loads.
    textures().addImages(names);
    EXPECT_EQ(textures().loadCount(), 3u) << "each file once; the missing one reported, not loaded";
    EXPECT_FALSE(textures().getTextureForKey("images/none.png"));
    auto together = textures().getTextureForKey("images/WM/part1.jpg");
    ASSERT_TRUE(together);
    EXPECT_TRUE(together->isOpaque()) << "a JPEG has no transparent pixel";
    EXPECT_FALSE(textures().addImage("images/coin.png")->isOpaque());
    EXPECT_EQ(textures().addImage("images/WM/part1.jpg"), together) << "already loaded";

    // The pointer "together" outlives the clearing, so the next addImage decodes the file anew and
    // the two results can be compared.
    textures().clear();
    auto alone = textures().addImage("images/WM/part1.jpg");
    // Sizes are asserted first because the byte comparison below relies on both surfaces having
    // the same extent.
    ASSERT_EQ(alone->width(), together->width());
    ASSERT_EQ(alone->height(), together->height());
    EXPECT_EQ(std::memcmp(alone->surface()->pixels, together->surface()->pixels,
                          static_cast<std::size_t>(alone->surface()->pitch * alone->height())),
              0);
}

// A still screen is drawn once and then not again until something on it
// changes; the sizes its pictures were drawn at get their copies on the
// frames with nothing to draw, so that the frame which next draws them (a
// popup opening over the map) does not make them all at once.
TEST_F(EngineTest, CopiesMadeWhileNothingIsDrawnAreTheCopiesMadeOnDemand) {
    // Takes one screenshot of a scaled coin and returns the file's bytes. The two modes differ in
    // when the copy is made: on an idle frame, or by a forced second drawing.
    auto shotOfTheCoin = [this](bool madeAhead) {
        // Drops the coin with its copies, so the second shot does not start with a copy left by
        // the first.
        textures().clear();
        auto scene = startScene();
        runFrames(1); // the scene of the round before makes way
        auto coin = textures().addImage("images/coin.png");
        if (!coin) {
            ADD_FAILURE() << "no coin picture";
            // An ASSERT returns without a value and cannot be used in a function returning a
            // string, so the failure is added by hand.
            return std::string();
        }
        auto sprite = Sprite::createWithTexture(coin);
        sprite->setScale(0.37f);
        sprite->setPosition(120, 200);
        scene->addChild(sprite);
        EXPECT_TRUE(director().presentFrameIfChanged());
        EXPECT_EQ(coin->scaledCopyCount(), 0u) << "a size seen once";
        if (madeAhead) {
            EXPECT_FALSE(director().presentFrameIfChanged()) << "nothing changed: nothing drawn";
            EXPECT_EQ(coin->scaledCopyCount(), 1u) << "made while nothing was drawn";
        } else {
            // Without this the unchanged screen would not be drawn again, and the copy would be
            // made on the idle path instead.
            director().invalidateFrame();
            EXPECT_TRUE(director().presentFrameIfChanged());
            EXPECT_EQ(coin->scaledCopyCount(), 1u) << "made by the second frame that drew it";
        }
        std::string path = folder() + (madeAhead ? "/ahead.png" : "/on-demand.png");
        EXPECT_TRUE(director().saveScreenshot(path));
        EXPECT_EQ(coin->scaledCopyCount(), 1u) << "the shot drew from the copy";
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    };
    std::string ahead = shotOfTheCoin(true);
    // Two failed shots would both be empty and compare equal, so the first is checked to hold
    // something.
    ASSERT_FALSE(ahead.empty());
    EXPECT_EQ(ahead, shotOfTheCoin(false));
}

TEST_F(EngineTest, PicturesDecodedAheadAreThePicturesDecodedOnDemand) {
    pngBytes(folder() + "/assets/images/a.png", 8, 4);
    pngBytes(folder() + "/assets/images/deep/b.png", 3, 5);
    writeFile("assets/images/broken.png", "not a picture");
    // Loaded before the preload starts, so a.png must not be counted among the pictures taken from
    // it.
    textures().addImage("images/a.png");
    textures().preloadAllImages();
    // Waits for the worker, which makes the count below certain and not a matter of timing.
    textures().finishPreload();
    auto b = textures().addImage("images/deep/b.png");
    ASSERT_TRUE(b);
    EXPECT_EQ(textures().preloadedTaken(), 1u) << "a was loaded before; the broken one was left";
    EXPECT_FALSE(textures().addImage("images/broken.png")) << "reported as it is met";

    // Clearing also drops the preloaded pictures and restarts their count, so this decode happens
    // on demand, as the zero at the end confirms.
    textures().clear();
    auto decodedHere = textures().addImage("images/deep/b.png");
    ASSERT_EQ(decodedHere->width(), b->width());
    ASSERT_EQ(decodedHere->height(), b->height());
    EXPECT_EQ(std::memcmp(decodedHere->surface()->pixels, b->surface()->pixels,
                          static_cast<std::size_t>(b->surface()->pitch * b->height())),
              0);
    EXPECT_EQ(textures().preloadedTaken(), 0u);
}

TEST_F(EngineTest, APreloadRacesTheScreensForItsPicturesAndStopsWithTheCache) {
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i) {
        names.push_back("images/p" + std::to_string(i) + ".png");
        pngBytes(folder() + "/assets/" + names.back(), 64, 64);
    }
    // The second round shows that clearing leaves nothing behind: loadCount must again be 12, not
    // 24.
    for (int round = 0; round < 2; ++round) {
        textures().preloadAllImages();
        // The screens ask while the worker decodes: each picture once, from either.
        for (const std::string& name : names) {
            auto texture = textures().addImage(name);
            ASSERT_TRUE(texture) << name;
            EXPECT_EQ(texture->width(), 64);
            EXPECT_EQ(textures().addImage(name), texture);
        }
        EXPECT_EQ(textures().loadCount(), names.size());
        textures().clear(); // with the worker perhaps still running
    }
    // Cleared straight after starting, so the worker may be in the middle of a picture. None may
    // reach the cache afterwards; getTextureForKey looks without loading, so it would reveal one.
    textures().preloadAllImages();
    textures().clear();
    EXPECT_FALSE(textures().getTextureForKey(names.front()));
}

TEST_F(EngineTest, APictureKeepsCopiesOnlyOfTheSizesItStaysAt) {
    auto scene = startScene();
    auto coin = textures().addImage("images/coin.png");
    ASSERT_TRUE(coin);
    auto still = Sprite::createWithTexture(coin);
    still->setScale(0.5f);
    still->setPosition(100, 100);
    scene->addChild(still);
    // The test draws through drawFrame directly because presentFrameIfChanged leaves out a screen
    // that has not changed, and repeated drawings at one size are what earn a copy.
    Renderer& renderer = director().getView()->renderer();
    director().drawFrame(renderer);
    EXPECT_EQ(coin->scaledCopyCount(), 0u) << "a size seen once may be a passing one";
    director().drawFrame(renderer);
    director().drawFrame(renderer);
    EXPECT_EQ(coin->scaledCopyCount(), 1u);

    // A size that changes every frame gets no copy; the size it ends at does.
    auto growing = Sprite::createWithTexture(coin);
    growing->setPosition(300, 300);
    scene->addChild(growing);
    growing->setScale(0.2f);
    // The scale goes from 0.2 to 0.9 over half a second, so successive drawings see different
    // sizes. The count stays at 1, the copy of the still sprite.
    growing->runAction(ScaleTo::create(0.5f, 0.9f));
    for (int i = 0; i < 30; ++i) {
        runFrames(1);
        director().drawFrame(renderer);
        EXPECT_EQ(coin->scaledCopyCount(), 1u) << "frame " << i;
    }
    // Carries the action past its end; the two drawings after it then see the same final size
    // twice.
    runFrames(2);
    director().drawFrame(renderer);
    director().drawFrame(renderer);
    EXPECT_EQ(coin->scaledCopyCount(), 2u);

    // Many sizes at once: a few copies, the rest drawn scaled as they are.
    for (int i = 0; i < 6; ++i) {
        auto small = Sprite::createWithTexture(coin);
        // Six scales from 0.1 to 0.35 in steps of 0.05. With the two sizes already kept, eight are
        // wanted while at most four copies may exist.
        small->setScale(0.1f + 0.05f * static_cast<float>(i));
        small->setPosition(50 + 60 * static_cast<float>(i), 500);
        scene->addChild(small);
    }
    for (int i = 0; i < 4; ++i) {
        director().drawFrame(renderer);
    }
    EXPECT_LE(coin->scaledCopyCount(), 4u);

    // Scrolled out of sight: not drawn, so no copy is made for it.
    auto away = textures().addImage("images/diamond.png");
    ASSERT_TRUE(away);
    auto hidden = Sprite::createWithTexture(away);
    hidden->setScale(0.5f);
    hidden->setPosition(-500, 100);
    scene->addChild(hidden);
    // Three drawings were enough for the still sprite to get its copy, so a count of zero here
    // comes from being out of sight and not from too few frames.
    for (int i = 0; i < 3; ++i) {
        director().drawFrame(renderer);
    }
    EXPECT_EQ(away->scaledCopyCount(), 0u);
}
