// Every asset the game asks for is in the runtime asset folder and opens
// with the library the engine loads it with. The names come from the same
// lists the generators and the build use (the image and sound manifests and
// the font recipe), so no list can drift from another.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The folder and the three list files reach the tests as macros, which the build has to define.
const fs::path assetDir = CANDYTRAIL_ASSET_DIR;

// The non-comment lines of a list file, each cut at its first tab.
std::vector<std::vector<std::string>> readTable(const char* file) {
    // A list that cannot be opened gives no rows and no error here, which is why the tests check
    // the number of rows before they loop.
    std::ifstream in(file);
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::istringstream cells(line);
        // Each tab ends a field, so a name followed by two tabbed values gives three fields. An
        // empty field after a last tab is dropped.
        for (std::string field; std::getline(cells, field, '\t');)
            fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

std::vector<std::string> firstColumn(const char* file) {
    std::vector<std::string> names;
    // Blank lines were skipped, so each row has at least one field and at(0) does not throw.
    for (const auto& row : readTable(file))
        names.push_back(row.at(0));
    return names;
}

// Lets a Surface free its image on every way out of a test, including the early return of a failed
// ASSERT.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The name is relative to the asset folder. A failed load gives an empty Surface, and IMG_GetError
// then tells why.
Surface loadImage(const std::string& name) {
    return Surface(IMG_Load((assetDir / name).c_str()));
}

// Starts the SDL libraries once for the whole suite, because the tests only read files and can
// share them.
class AssetFolder : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Has to be set before SDL_Init, which picks the audio driver. The dummy driver lets the
        // suite run on a machine without a sound device.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_NE(IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & (IMG_INIT_PNG | IMG_INIT_JPG), 0) << IMG_GetError();
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        // Mix_LoadWAV needs an open device, since it converts each sound to the device's format.
        ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        // Closed in the reverse order of opening, with SDL itself last.
        Mix_CloseAudio();
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
};

TEST_F(AssetFolder, EveryImageLoadsAndIsStoredInTheFormatItsNameSays) {
    const auto names = firstColumn(IMAGE_MANIFEST);
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) {
        const fs::path file = assetDir / name;
        ASSERT_TRUE(fs::exists(file)) << name;
        Surface image = loadImage(name);
        ASSERT_TRUE(image) << name << ": " << IMG_GetError();
        EXPECT_GT(image->w, 0) << name;

        // IMG_Load recognises these formats by their content, so a JPEG named .png would still
        // load. The file is opened again to compare its signature with its name.
        SDL_RWops* raw = SDL_RWFromFile(file.c_str(), "rb");
        ASSERT_NE(raw, nullptr) << name;
        // Any extension other than .jpg is held to be PNG. These are EXPECTs, so a mismatch still
        // reaches the close below and the loop goes on to the next image.
        if (file.extension() == ".jpg")
            EXPECT_TRUE(IMG_isJPG(raw)) << name << " is not a JPEG file";
        else
            EXPECT_TRUE(IMG_isPNG(raw)) << name << " is not a PNG file";
        SDL_RWclose(raw);
    }
}

// Pictures that the game scales and lines up against each other.
TEST_F(AssetFolder, ImagesThatAreLaidOutTogetherFit) {
    std::map<std::string, std::pair<int, int>> size;
    // An image that does not load is left out of the map; the size.at calls below then throw for
    // it, which googletest reports as a failure of this test.
    for (const auto& name : firstColumn(IMAGE_MANIFEST))
        if (Surface image = loadImage(name))
            size[name] = {image->w, image->h};
    auto w = [&](const char* name) { return size.at(std::string("images/") + name).first; };
    auto h = [&](const char* name) { return size.at(std::string("images/") + name).second; };

    for (const char* cell : {"Normal1.png", "Normal2.png", "block.png"}) {
        EXPECT_EQ(w(cell), h(cell)) << cell << " must be square";
        // Together with the square check, equal widths make the cells equal in height too.
        EXPECT_EQ(w(cell), w("Normal1.png")) << cell << " must match the other cells";
    }
    // VolumeBar scales the fill by the scale it worked out for the bar, so a difference in size
    // would make a full fill stick out of the bar or fall short of it.
    EXPECT_EQ(size.at("images/bar_1.png"), size.at("images/bar_full.png")) << "the volume fill must line up";

    // At the time limit the three time-bar pieces cover the base exactly.
    EXPECT_EQ(w("score_bar_1.png") + w("score_bar_2.png") + w("score_bar_3.png"), w("score_bar_base.png"));
    // The pieces also share the base's height, so that no strip of it shows above or below them.
    for (const char* piece : {"score_bar_1.png", "score_bar_2.png", "score_bar_3.png"})
        EXPECT_EQ(h(piece), h("score_bar_base.png")) << piece;

    EXPECT_EQ(w("popup_top_gameplay.png"), w("popup_bottom_gameplay.png"));
    EXPECT_EQ(size.at("images/popup_left_gameplay.png"), size.at("images/popup_right_gameplay.png"));
    // The two sides together are narrower than the top, which leaves an opening between them.
    EXPECT_GT(w("popup_top_gameplay.png"), w("popup_left_gameplay.png") + w("popup_right_gameplay.png"));
    EXPECT_EQ(h("bubble1.png"), h("bubble2.png")) << "the speech bubble's pieces must join";

    // Each map picture covers 150 map units of a map 100 units wide.
    for (int part = 1; part <= 8; ++part) {
        const auto [pw, ph] = size.at("images/WM/part" + std::to_string(part) + ".jpg");
        // Multiplied crosswise to stay in whole numbers: a picture of 600 x 900 gives 90000 on
        // both sides, and one pixel more in height already fails.
        EXPECT_EQ(ph * 100, pw * 150) << "part" << part;
        EXPECT_EQ(std::pair(pw, ph), size.at("images/WM/part1.jpg")) << "part" << part;
    }
}

TEST_F(AssetFolder, EveryFontOpensAndShipsWithItsLicence) {
    const auto fonts = readTable(FONT_RECIPE);
    // A fixed count also catches a list that could not be read. It has to change when a font is
    // added or removed.
    ASSERT_EQ(fonts.size(), 3u);
    for (const auto& row : fonts) {
        // Field 0 is the font and field 3 its licence, both relative to the asset folder. The
        // check comes first because the fields are indexed without bounds checks.
        ASSERT_EQ(row.size(), 4u);
        const std::string& name = row[0];
        TTF_Font* font = TTF_OpenFont((assetDir / name).c_str(), 24);
        ASSERT_NE(font, nullptr) << name << ": " << TTF_GetError();
        int width = 0, height = 0;
        // The sample mixes letters, digits, quotes and the plus sign, which the popups' close
        // button draws as its cross.
        EXPECT_EQ(TTF_SizeUTF8(font, "level 12 \"x3\" +", &width, &height), 0) << name;
        EXPECT_GT(width, 0) << name;
        TTF_CloseFont(font);

        // A missing licence file reads as empty text, so the search below fails for it as well as
        // for a file with other content. The search is case-sensitive.
        std::ifstream licence(assetDir / row[3]);
        const std::string text((std::istreambuf_iterator<char>(licence)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("License"), std::string::npos) << row[3] << " beside " << name;
    }
}

// Reads a WAV file with libsndfile as 16-bit samples.
struct Recording {
    // Zeroed because libsndfile expects the format field to be 0 when it opens a file for reading.
    SF_INFO info{};
    // Interleaved by channel: in stereo, left and right of frame 0, then of frame 1. Channel c of
    // frame f is at f * channels + c.
    std::vector<short> samples;
};

// A file that does not open gives a recording without samples, so callers assert a positive frame
// count before they index or divide.
Recording readWav(const fs::path& file) {
    Recording r;
    SNDFILE* in = sf_open(file.c_str(), SFM_READ, &r.info);
    if (!in)
        return r;
    // The buffer counts samples while sf_readf_short counts frames: 1000 stereo frames need room
    // for 2000 samples.
    r.samples.resize(static_cast<std::size_t>(r.info.frames * r.info.channels));
    sf_readf_short(in, r.samples.data(), r.info.frames);
    sf_close(in);
    return r;
}

TEST_F(AssetFolder, EverySoundLoadsAtCdQualityWithoutClipping) {
    const auto names = firstColumn(SOUND_MANIFEST);
    ASSERT_EQ(names.size(), 10u);
    for (const auto& name : names) {
        const fs::path file = assetDir / name;
        // Loaded through the mixer only to prove that it can be, and freed at once. The
        // measurements use a second, direct read, because the mixer's copy is converted to the
        // device's format.
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        ASSERT_NE(chunk, nullptr) << name << ": " << Mix_GetError();
        Mix_FreeChunk(chunk);

        const Recording r = readWav(file);
        ASSERT_GT(r.info.frames, 0) << name;
        EXPECT_EQ(r.info.samplerate, 44100) << name;
        // The mask leaves the sample encoding and drops the container type.
        EXPECT_EQ(r.info.format & SF_FORMAT_SUBMASK, SF_FORMAT_PCM_16) << name;
        int peak = 0;
        // The peak is taken over all channels as an int, where the lowest sample, -32768, has a
        // positive counterpart. One sample at 32767 or beyond fails the test.
        for (short s : r.samples)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_LT(peak, 32767) << name << " clips";
        EXPECT_GT(peak, 3000) << name << " is nearly silent";

        const double seconds = static_cast<double>(r.info.frames) / r.info.samplerate;
        // The background track alone is held to a minimum length and may start and end at any
        // level; its loop has a test of its own.
        if (name == "Audio/nhac_nen.wav")
            EXPECT_GE(seconds, 20.0) << name;
        else {
            EXPECT_LE(seconds, 3.0) << name << " is long for an effect";
            // An effect that starts or stops away from silence clicks.
            const auto channels = static_cast<std::size_t>(r.info.channels);
            // Checks the first and last frame of each channel against about 1% of full scale. With
            // 2000 stereo samples the last frame is at 1998 and 1999.
            for (std::size_t c = 0; c < channels; ++c) {
                EXPECT_LT(std::abs(r.samples[c]), 330) << name << " starts with a click";
                EXPECT_LT(std::abs(r.samples[r.samples.size() - channels + c]), 330)
                    << name << " ends with a click";
            }
        }
    }
}

// The music loops: its last sample runs into its first like any other two
// neighbouring samples do, so the loop joins without a click.
TEST_F(AssetFolder, BackgroundMusicJoinsSmoothlyWhenItLoops) {
    const Recording r = readWav(assetDir / "Audio/nhac_nen.wav");
    // Guarantees at least two steps per channel, so the sorted list below is not empty when it is
    // indexed.
    ASSERT_GT(r.info.frames, 2);
    const auto channels = static_cast<std::size_t>(r.info.channels);
    std::vector<int> steps;
    // Starts one frame in and looks back by the channel count, so each step compares neighbours of
    // the same channel.
    for (std::size_t i = channels; i < r.samples.size(); ++i)
        steps.push_back(std::abs(r.samples[i] - r.samples[i - channels]));
    std::sort(steps.begin(), steps.end());
    // The 99th percentile rather than the largest step, so that a few sharp jumps in the music do
    // not excuse a rough joint. With 1000 steps it is the one at index 990, with 9 above it.
    const int typical = steps[steps.size() * 99 / 100];
    for (std::size_t c = 0; c < channels; ++c) {
        // The step heard when the loop wraps, from a channel's last sample to its first.
        const int joint = std::abs(r.samples[c] - r.samples[r.samples.size() - channels + c]);
        EXPECT_LE(joint, typical) << "channel " << c;
    }
}

TEST_F(AssetFolder, FireParticleHasEveryParticleKeyAndItsTexture) {
    const fs::path file = assetDir / "Particles/FireParticle.plist";
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.LoadFile(file.c_str()), tinyxml2::XML_SUCCESS) << file;
    const tinyxml2::XMLElement* dict = doc.FirstChildElement("plist")->FirstChildElement("dict");
    ASSERT_NE(dict, nullptr);
    std::map<std::string, std::string> values;
    // A plist dict lists each key followed by its value as siblings, so the value is the next
    // element whatever its tag.
    for (const auto* key = dict->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
        const auto* value = key->NextSiblingElement();
        ASSERT_NE(value, nullptr) << key->GetText();
        // GetText is null for an element without text. An empty string is stored instead, so the
        // key still counts as present.
        values[key->GetText()] = value->GetText() ? value->GetText() : "";
    }
    std::vector<std::string> required = {"maxParticles",
                                         "angle",
                                         "angleVariance",
                                         "duration",
                                         "blendFuncSource",
                                         "blendFuncDestination",
                                         "startParticleSize",
                                         "startParticleSizeVariance",
                                         "finishParticleSize",
                                         "finishParticleSizeVariance",
                                         "sourcePositionx",
                                         "sourcePositiony",
                                         "sourcePositionVariancex",
                                         "sourcePositionVariancey",
                                         "rotationStart",
                                         "rotationStartVariance",
                                         "rotationEnd",
                                         "rotationEndVariance",
                                         "emitterType",
                                         "speed",
                                         "speedVariance",
                                         "gravityx",
                                         "gravityy",
                                         "radialAcceleration",
                                         "radialAccelVariance",
                                         "tangentialAcceleration",
                                         "tangentialAccelVariance",
                                         "particleLifespan",
                                         "particleLifespanVariance",
                                         "textureFileName"};
    // Adds the 16 colour keys, from startColorRed to finishColorVarianceAlpha.
    for (const char* colour : {"startColor", "startColorVariance", "finishColor", "finishColorVariance"})
        for (const char* channel : {"Red", "Green", "Blue", "Alpha"})
            required.push_back(std::string(colour) + channel);
    // EXPECT lets one run name all the missing keys.
    for (const auto& key : required)
        EXPECT_TRUE(values.count(key)) << "missing key " << key;

    // If the key is missing, the lookup gives an empty string and std::stod throws, which also
    // fails the test.
    EXPECT_EQ(std::stod(values["duration"]), -1.0) << "the flame burns until it is stopped";
    EXPECT_EQ(std::stoi(values["emitterType"]), 0) << "a gravity emitter";
    // The texture is named relative to the plist's own folder.
    EXPECT_TRUE(loadImage("Particles/" + values["textureFileName"])) << values["textureFileName"];
}

} // namespace
