/*
 * Checks that pictures come back from PNG and JPEG as they went in, that a decode shrinks to suit
 * the size it will be drawn at, and that damaged or oversized bytes give an empty result. The
 * red-over-blue picture recurs because its two halves show at once whether rows were flipped.
 * Oversized PNGs are built by hand with zlib. The last test packs pictures into an atlas and reads
 * its texture back from the sprite.
 */
#include "engine/render/picture.h"
#include "engine/render/sprite.h"

#include <gtest/gtest.h>

#include <zlib.h>

namespace Orvel {
namespace {

constexpr Pixel Red{255, 0, 0, 255};
constexpr Pixel Blue{0, 0, 255, 255};

// Rows are stored from the top, so the first 16 * 16 pixels are the upper half: rows 0 to 15 are
// red, 16 to 31 blue.
Picture RedOverBlue()
{
    Picture picture(16, 32, Blue);
    std::fill_n(picture.Pixels().begin(), 16 * 16, Red);
    return picture;
}

TEST(Picture, SurvivesBothFormats)
{
    Picture picture = RedOverBlue();
    const Picture jpeg = Picture::Decode(picture.EncodeJpeg(95)).value();
    // JPEG is lossy, so the colours are compared within 4, at rows 2 and 30, well away from the
    // edge at row 16 where red and blue could mix.
    EXPECT_NEAR(jpeg.At(8, 2).r, 255, 4);
    EXPECT_NEAR(jpeg.At(8, 30).b, 255, 4);
    EXPECT_TRUE(jpeg.IsOpaque());

    // Red leaves the corner as it was and the picture opaque; the second colour, with an alpha of
    // 40, makes it translucent and so needs the other PNG layout.
    for (const Pixel corner : {Red, Pixel{10, 20, 30, 40}}) {
        picture.At(0, 0) = corner;
        // The colour type is at byte 25: 8 of signature, 4 of chunk length, 4 of chunk type, 8 of
        // width and height, and 1 of bit depth come before it.
        const std::string bytes = picture.EncodePng();
        // The colour type in the header: an opaque picture has no alpha channel.
        EXPECT_EQ(bytes.at(25), picture.IsOpaque() ? 2 : 6);
        const Picture png = Picture::Decode(bytes).value();
        ASSERT_EQ(png.Height(), 32);
        EXPECT_TRUE(std::equal(png.Pixels().begin(), png.Pixels().end(), picture.Pixels().begin()));
    }
    EXPECT_THROW(Picture().EncodePng(), std::runtime_error);
}

TEST(Picture, ComesNoLargerThanItIsDrawn)
{
    // 64 by 32: red over blue, and in PNG a clear column down the left, whose colour must not darken its neighbours.
    Picture picture(64, 32, Blue);
    std::fill_n(picture.Pixels().begin(), 64 * 16, Red);
    for (int y = 0; y < 32; ++y)
        picture.At(0, y) = {0, 0, 0, 0};
    const std::string png = picture.EncodePng();
    const std::string jpeg = picture.EncodeJpeg(95);
    // Each expected size is the fewest eighths of 64 by 32 that cover the drawn size on both
    // sides. For 25 by 1, three eighths is only 24 wide, so four give 32 by 16; for 1 by 29, seven
    // eighths is only 28 high, so it stays whole. An empty or larger drawn size also keeps the
    // full picture.
    const struct {
        PictureSize drawnAt;
        int width, height;
    } cases[] = {
        {{}, 64, 32},    {{64, 32}, 64, 32}, {{100, 8}, 64, 32}, {{8, 4}, 8, 4},
        {{9, 4}, 16, 8}, {{24, 12}, 24, 12}, {{25, 1}, 32, 16},  {{1, 29}, 64, 32},
    };
    for (const auto& [drawnAt, width, height] : cases) {
        for (const std::string& bytes : {png, jpeg}) {
            const bool isPng = &bytes == &png;
            const Picture decoded = Picture::Decode(bytes, drawnAt).value();
            EXPECT_EQ(decoded.Width(), width) << drawnAt.width << "x" << drawnAt.height << (isPng ? " png" : " jpeg");
            // Asserted, since the colour checks below read row height - 1.
            ASSERT_EQ(decoded.Height(), height);
            // Told from the header alone, as a load needs to know it before it decodes.
            EXPECT_EQ(Picture::DecodedSize(Picture::SizeOf(bytes).value(), drawnAt), (PictureSize{width, height}))
                << drawnAt.width << "x" << drawnAt.height << (isPng ? " png" : " jpeg");
            // Every height in the table is even, so the colour edge falls between two rows and
            // neither the top nor the bottom row mixes red with blue.
            EXPECT_NEAR(decoded.At(width / 2, 0).r, 255, 6);
            EXPECT_NEAR(decoded.At(width / 2, height - 1).b, 255, 6);
            // The left column's mean, of one clear pixel in each `covered` across.
            if (const int covered = 64 / width; isPng && covered > 1) {
                EXPECT_NEAR(decoded.At(0, height - 1).a, 255 * (covered - 1) / covered, 1);
                EXPECT_EQ(decoded.At(0, height - 1).b, 255);
            }
        }
    }
}

TEST(Picture, RefusesDamagedAndOversizedFiles)
{
    const std::string png = RedOverBlue().EncodePng();
    const std::string jpeg = RedOverBlue().EncodeJpeg();
    std::string huge = jpeg;
    // In a JPEG frame header the height and width, two bytes each, start 5 bytes after the marker,
    // past the segment length and the precision. Both become 0xF0F0, or 61680.
    huge.replace(huge.find("\xFF\xC0") + 5, 4, "\xF0\xF0\xF0\xF0");
    for (const std::string& bytes : {std::string(), std::string("not a picture"), png.substr(0, png.size() - 30),
                                     jpeg.substr(0, jpeg.size() - 30), jpeg.substr(0, 20), huge})
        EXPECT_FALSE(Picture::Decode(bytes)) << bytes.size();
    // The two files cut short by 30 bytes are left out here: their headers are whole, so their
    // size can still be told although their pixels cannot be decoded.
    for (const std::string& bytes : {std::string(), std::string("not a picture"), jpeg.substr(0, 20), huge})
        EXPECT_FALSE(Picture::SizeOf(bytes)) << bytes.size();
}

/// A grey PNG of any size, which our own encoder would refuse to make past the limit.
std::string GreyPng(uint32_t width, uint32_t height)
{
    const auto bigEndian = [](uint32_t value) {
        return std::string{char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    };
    // Lays out length, type, data and checksum. The checksum covers the type and the data but not
    // the length, so those two are joined first.
    const auto chunk = [&](std::string_view type, const std::string& data) {
        const std::string typed = std::string(type) + data;
        const auto crc = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
        return bigEndian(static_cast<uint32_t>(data.size())) + typed + bigEndian(static_cast<uint32_t>(crc));
    };
    // Each row is its filter byte, none, then a byte a pixel.
    const std::string rows(size_t{height} * (width + 1), '\0');
    std::string compressed(compressBound(static_cast<uLong>(rows.size())), '\0');
    // Goes in as the room available, the worst case from compressBound, and comes out as the bytes
    // written, to which the buffer is then cut.
    uLongf length = compressed.size();
    compress(reinterpret_cast<Bytef*>(compressed.data()), &length, reinterpret_cast<const Bytef*>(rows.data()),
             static_cast<uLong>(rows.size()));
    compressed.resize(length);
    // The header's last five bytes are mostly zeros, so their count is given; without it the
    // string would end at the first zero.
    return "\x89PNG\r\n\x1a\n" + chunk("IHDR", bigEndian(width) + bigEndian(height) + std::string("\x08\0\0\0\0", 5)) +
           chunk("IDAT", compressed) + chunk("IEND", "");
}

TEST(Picture, HasSidesOfUpTo8192)
{
    // The other side stays at 1, so only the long side can decide the outcome, and the row data
    // stays small.
    EXPECT_TRUE(Picture::Decode(GreyPng(Picture::MaxSide, 1)));
    EXPECT_TRUE(Picture::Decode(GreyPng(1, Picture::MaxSide)));
    EXPECT_FALSE(Picture::Decode(GreyPng(Picture::MaxSide + 1, 1)));
    EXPECT_FALSE(Picture::Decode(GreyPng(1, Picture::MaxSide + 1)));
}

TEST(SpriteAtlas, PacksEveryPictureTheRightWayUp)
{
    const auto atlas = SpriteAtlas::Pack({{"flag", RedOverBlue()}, {"a", Picture(40, 8)}, {"b", Picture(20, 40)}});
    const Ref<Sprite> flag = atlas->GetSprite("flag");
    const Picture sheet = flag->texture->ReadPixels();
    const glm::ivec2 corner = flag->rect.Min();
    EXPECT_EQ(flag->Size(), Vector2(16, 32));
    // The sprite's rect counts up from the bottom of the texture while picture rows count down
    // from the top. The rect's lowest row is therefore Height() - 1 - corner.y, and its highest,
    // 31 further up, is Height() - 32 - corner.y.
    EXPECT_EQ(sheet.At(corner.x, sheet.Height() - 1 - corner.y), Blue);
    EXPECT_EQ(sheet.At(corner.x + 15, sheet.Height() - 32 - corner.y), Red);
    EXPECT_FALSE(flag->rect.Overlaps(atlas->GetSprite("b")->rect));
    // A name that was never packed gives an empty reference.
    EXPECT_FALSE(atlas->GetSprite("c"));
}

} // namespace
} // namespace Orvel
