#include "engine/render/picture.h"
#include "engine/render/sprite.h"

#include <gtest/gtest.h>

namespace Orvel {
namespace {

constexpr Pixel Red{255, 0, 0, 255};
constexpr Pixel Blue{0, 0, 255, 255};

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
    EXPECT_NEAR(jpeg.At(8, 2).r, 255, 4);
    EXPECT_NEAR(jpeg.At(8, 30).b, 255, 4);
    EXPECT_TRUE(jpeg.IsOpaque());

    for (const Pixel corner : {Red, Pixel{10, 20, 30, 40}}) {
        picture.At(0, 0) = corner;
        const Picture png = Picture::Decode(picture.EncodePng()).value();
        ASSERT_EQ(png.Height(), 32);
        EXPECT_TRUE(std::equal(png.Pixels().begin(), png.Pixels().end(), picture.Pixels().begin()));
    }
}

TEST(Picture, RefusesDamagedAndOversizedFiles)
{
    const std::string png = RedOverBlue().EncodePng();
    const std::string jpeg = RedOverBlue().EncodeJpeg();
    std::string huge = jpeg;
    huge.replace(huge.find("\xFF\xC0") + 5, 4, "\xF0\xF0\xF0\xF0");
    for (const std::string& bytes : {std::string(), std::string("not a picture"), png.substr(0, png.size() - 30),
                                     jpeg.substr(0, jpeg.size() - 30), jpeg.substr(0, 20), huge})
        EXPECT_FALSE(Picture::Decode(bytes)) << bytes.size();
}

TEST(Picture, HasSidesOfUpTo8192)
{
    EXPECT_TRUE(Picture::Decode(Picture(Picture::MaxSide, 1).EncodePng()));
    EXPECT_FALSE(Picture::Decode(Picture(Picture::MaxSide + 1, 1).EncodePng()));
    EXPECT_FALSE(Picture::Decode(Picture(1, Picture::MaxSide + 1).EncodePng()));
}

TEST(SpriteAtlas, PacksEveryPictureTheRightWayUp)
{
    const auto atlas = SpriteAtlas::Pack({{"flag", RedOverBlue()}, {"a", Picture(40, 8)}, {"b", Picture(20, 40)}});
    const Ref<Sprite> flag = atlas->GetSprite("flag");
    const Picture sheet = flag->texture->ReadPixels();
    const glm::ivec2 corner = flag->rect.Min();
    EXPECT_EQ(flag->Size(), Vector2(16, 32));
    EXPECT_EQ(sheet.At(corner.x, sheet.Height() - 1 - corner.y), Blue);
    EXPECT_EQ(sheet.At(corner.x + 15, sheet.Height() - 32 - corner.y), Red);
    EXPECT_FALSE(flag->rect.Overlaps(atlas->GetSprite("b")->rect));
    EXPECT_FALSE(atlas->GetSprite("c"));
}

} // namespace
} // namespace Orvel
