// A row gives the same pixels however it is split: whether its pixels go
// through the widest vectors, four at a time or one by one, every sum is the
// same, so a picture looks alike at any position, width and clip.

#include "engine/PixelRows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

using namespace engine;

namespace {

enum class Row { Replace, BlendPlain, BlendExact, Add };

void putDown(Row how, const std::uint32_t* source, std::uint32_t* target, int count, PixelTint tint) {
    switch (how) {
    case Row::Replace:
        replaceRow(source, target, count, tint);
        break;
    case Row::BlendPlain:
        blendRow(source, target, count, tint, BlendSums::Plain);
        break;
    case Row::BlendExact:
        blendRow(source, target, count, tint, BlendSums::Exact);
        break;
    case Row::Add:
        addRow(source, target, count, tint);
        break;
    }
}

// Pixels with the alphas pictures have: clear, opaque and anything between.
std::vector<std::uint32_t> pixels(int count, std::mt19937& random) {
    std::vector<std::uint32_t> row(static_cast<std::size_t>(count));
    for (auto& pixel : row) {
        const std::uint32_t kind = random() % 4;
        const std::uint32_t alpha = kind == 0 ? 0 : kind == 1 ? 255 : random() % 256;
        pixel = alpha << 24 | (random() & 0xffffffu);
    }
    return row;
}

} // namespace

TEST(PixelRows, GiveTheSamePixelsWhetherPutDownWholeOrAPixelAtATime) {
    const PixelTint tints[] = {{}, {255, 255, 255, 128}, {90, 200, 30, 77}, {255, 180, 40, 255}};
    std::mt19937 random(5);
    for (Row how : {Row::Replace, Row::BlendPlain, Row::BlendExact, Row::Add}) {
        for (const PixelTint& tint : tints) {
            for (bool widest : {true, false}) {
                allowWidestVectors(widest);
                for (int count = 1; count <= 40; ++count) {
                    SCOPED_TRACE("row kind " + std::to_string(static_cast<int>(how)) + ", " +
                                 std::to_string(count) + " pixels" + (widest ? "" : ", four at a time"));
                    const std::vector<std::uint32_t> source = pixels(count, random);
                    std::vector<std::uint32_t> whole = pixels(count, random), oneByOne = whole;
                    putDown(how, source.data(), whole.data(), count, tint);
                    for (int i = 0; i < count; ++i) {
                        putDown(how, source.data() + i, oneByOne.data() + i, 1, tint);
                    }
                    ASSERT_EQ(whole, oneByOne);
                }
            }
        }
    }
    allowWidestVectors(true);
}

// A small picture put down at once (a particle) gives the pixels of its rows
// put down one by one, at every width and with its rows anywhere in a frame.
TEST(PixelRows, GiveTheSamePixelsWhetherAPictureGoesDownAtOnceOrRowByRow) {
    const PixelTint tints[] = {{}, {255, 255, 255, 128}, {90, 200, 30, 77}};
    constexpr int kRows = 5, kSourceStride = 41, kTargetStride = 53;
    std::mt19937 random(9);
    for (Row how : {Row::BlendPlain, Row::BlendExact, Row::Add}) {
        for (const PixelTint& tint : tints) {
            for (bool widest : {true, false}) {
                allowWidestVectors(widest);
                for (int count = 1; count <= 40; ++count) {
                    SCOPED_TRACE("row kind " + std::to_string(static_cast<int>(how)) + ", " +
                                 std::to_string(count) + " pixels" + (widest ? "" : ", four at a time"));
                    const std::vector<std::uint32_t> source = pixels(kSourceStride * kRows, random);
                    std::vector<std::uint32_t> atOnce = pixels(kTargetStride * kRows, random),
                                               rowByRow = atOnce;
                    if (how == Row::Add) {
                        addRows(source.data(), kSourceStride, atOnce.data(), kTargetStride, count, kRows,
                                tint);
                    } else {
                        blendRows(source.data(), kSourceStride, atOnce.data(), kTargetStride, count, kRows,
                                  tint, how == Row::BlendExact ? BlendSums::Exact : BlendSums::Plain);
                    }
                    for (int row = 0; row < kRows; ++row) {
                        putDown(how, source.data() + row * kSourceStride,
                                rowByRow.data() + row * kTargetStride, count, tint);
                    }
                    ASSERT_EQ(atOnce, rowByRow); // the pixels between the rows untouched too
                }
            }
        }
    }
    allowWidestVectors(true);
}
