/*
 * Tests the drawing side of the UI on a screen of 320 by 180 pixels: sorting, batching, masks,
 * fills, textures, text and particles. A typical test adds graphics to the fixture's canvas, calls
 * Draw and reads pixels with At, often asking TopGraphicAt the same question so that what is seen
 * and what is hit agree. Draw also refreshes the fixture's picture, so a test that compares frames
 * copies it first. Step lets frames pass without drawing, which the tests of GPU copies and kept
 * memory use to age what is not drawn.
 */
#include "base/numbers/random.h"
#include "engine/input/screen.h"
#include "engine/input/window.h"
#include "engine/render/renderer.h"
#include "engine/text/font.h"
#include "engine/ui/graphics/canvas_batcher.h"
#include "engine/ui/graphics/hit_test.h"
#include "engine/ui/graphics/mask.h"
#include "engine/ui/graphics/particles.h"
#include "engine/ui/graphics/shape.h"
#include "engine/ui/graphics/text.h"
#include "tests/support/canvas_test.h"

namespace Orvel {
namespace {

using testing::ElementsAre;
using Graphics = CanvasTest;

constexpr Color Red = Color::Red();
constexpr Color Green = Color::Green();
constexpr Color Blue = Color::Blue();
constexpr Color Black = Color::Black();
// Stands in the lower left corner of the screen. Without a scaler a canvas unit is a pixel, so a
// position inside it can be handed to At as it is.
constexpr Rect Square{0, 0, 100, 100};

TEST_F(Graphics, SortsByLayerThenOrderThenAge)
{
    const auto old = AddBox(Square, Red);
    const auto second = AddCanvas();
    const auto young = AddBox(Square, Green, second);
    // Checks the pixel and the hit test together, as both have to follow the same sorting.
    const auto expectOnTop = [&](const Handle<Image>& box) {
        Draw();
        EXPECT_THAT(At(50, 50), IsColor(box->GetColor()));
        EXPECT_EQ(TopGraphicAt({50, 50}), box);
    };
    // With layer and order equal, the canvas added later is on top.
    expectOnTop(young);
    canvas->SetSortingOrder(5);
    expectOnTop(old);
    // The first canvas still has the higher order of 5, so this shows that the layer is compared
    // before the order.
    second->SetSortingLayerName("FrontTop");
    expectOnTop(young);

    const auto nested = old->AddComponent<Canvas>();
    // The layer has no effect yet: a nested canvas goes by its parent's sorting, here order 5,
    // until it overrides it.
    nested->SetSortingLayerName("ErrorAndMaintenance");
    EXPECT_EQ(nested->SortingOrder(), 5);
    expectOnTop(young);
    nested->SetOverrideSorting(true);
    expectOnTop(old);
    // Switching off the outer canvas takes the nested one with it, even though that sorts by
    // itself.
    canvas->SetEnabled(false);
    expectOnTop(young);
}

TEST_F(Graphics, ACanvasAnswersForWhereItStandsNow)
{
    const auto outer = AddCanvas();
    outer->SetSortingOrder(3);
    // Set apart at first, with its own order of 0, so the 3 it reports later can come only from
    // the canvas it is moved under.
    const auto inner = AddCanvas();
    EXPECT_TRUE(inner->IsRootCanvas());
    EXPECT_EQ(inner->SortingOrder(), 0);

    inner->GetTransform()->SetParent(outer->GetTransform());
    EXPECT_FALSE(inner->IsRootCanvas());
    EXPECT_EQ(inner->RootCanvas(), outer);
    EXPECT_EQ(inner->SortingOrder(), 3);

    // One that comes on an object between them answers from then on, and when it goes the outer one does again.
    const auto box = AddBox(Square, Red, outer);
    inner->GetTransform()->SetParent(box->GetTransform());
    // The new canvas comes between two that already know each other, so an answer remembered from
    // before would still be 3. The root stays the outermost canvas, whatever overrides the sorting
    // on the way.
    const auto between = box->AddComponent<Canvas>();
    between->SetOverrideSorting(true);
    between->SetSortingOrder(7);
    EXPECT_EQ(inner->SortingOrder(), 7);
    EXPECT_EQ(inner->RootCanvas(), outer);
    DestroyImmediate(between);
    EXPECT_EQ(inner->SortingOrder(), 3);

    inner->GetTransform()->SetParent({});
    EXPECT_TRUE(inner->IsRootCanvas());
    EXPECT_EQ(inner->SortingOrder(), 0);
}

TEST_F(Graphics, BatchesOutOfOrderOnlyWhereNothingOverlaps)
{
    const auto blue = New<Texture>(Picture(2, 2, {0, 0, 255, 255}));
    // Ten groups stand side by side, each a red box, a blue picture over it and a green box over
    // that. Groups touch but do not overlap, so the reds can be drawn together, then the blues,
    // then the greens: three calls. Green cannot join red, although neither has a texture, because
    // the blue between them would cover it.
    for (float x = 0; x < 300; x += 30) {
        AddBox({x, 0, 30, 30}, Red);
        Add<RawImage>({x + 5, 5, 20, 20})->SetTexture(blue);
        AddBox({x + 12, 12, 6, 6}, Green);
    }
    Draw();
    EXPECT_EQ(Renderer::DrawCallCount(), 3);
    // Read in the last group, which starts at 270: blue covers 275 to 295 and green 282 to 288.
    EXPECT_THAT((std::vector{At(272, 15), At(278, 15), At(285, 15)}), ElementsAre(Red, Blue, Green));

    // An opaque box over the whole screen hides what is below, and the count of one shows that the
    // hidden boxes are not drawn at all.
    AddBox({0, 0, ScreenWidth, ScreenHeight}, Green);
    Draw();
    EXPECT_EQ(Renderer::DrawCallCount(), 1);
    EXPECT_EQ(At(278, 15), Green);
}

TEST_F(Graphics, ACrowdOfOverlappingPicturesKeepsItsOrder)
{
    const Color colors[] = {Red, Green, Blue};
    // No texture, the shared white one and a copy of it look alike but are different to the
    // batcher. That forces it to reorder for fewer calls while the pixel still shows just the
    // image's own colour.
    const Ref<Texture> textures[] = {{}, Texture::White(), New<Texture>(Texture::White()->ReadPixels())};
    // A fixed seed gives the same crowd on each run, so a failure can be repeated.
    Xorshift random({1, 2, 3, 4});
    for (int i = 0; i < 200; ++i) {
        const Vector2 corner(random.Range(0, ScreenWidth), random.Range(0, ScreenHeight));
        const auto image = Add<RawImage>(Rect::FromCorners(corner - 15.0f, corner + 15.0f));
        image->SetTexture(textures[random.Range(0, 2)]);
        image->SetColor(colors[random.Range(0, 2)]);
    }
    Draw();
    EXPECT_LT(Renderer::DrawCallCount(), 40);
    for (int y = 0; y < ScreenHeight; y += 9) {
        for (int x = 0; x < ScreenWidth; x += 9) {
            // Half a pixel is added to ask at the pixel's centre, where its colour is decided too.
            // The hit test does not go through the batches, so it tells which image ought to be on
            // top.
            const Handle<Graphic> top = TopGraphicAt(Vector2(x, y) + 0.5f);
            ASSERT_EQ(At(x, y), top ? top->GetColor() : Black) << x << ", " << y;
        }
    }
}

TEST_F(Graphics, GroupsFadeAndLetThePointerThrough)
{
    const auto behind = AddBox(Square, Blue);
    const auto outer = Add<CanvasGroup>(Square);
    const auto inner = Add<CanvasGroup>(Square, outer);
    const auto box = AddBox(Square, Red, inner);
    // The alphas multiply: 0.5 times 0.5 leaves a quarter of the red over three quarters of the
    // blue.
    outer->SetAlpha(0.5f);
    inner->SetAlpha(0.5f);
    Draw();
    EXPECT_THAT(At(50, 50), IsColor({0.25f, 0, 0.75f}));
    EXPECT_THAT(GraphicsAt({50, 50}), ElementsAre(box, behind));

    // Set on the outer group alone, yet the box inside the inner group is passed over as well,
    // since the settings of groups add up on the way up.
    outer->SetBlocksRaycasts(false);
    outer->SetInteractable(false);
    EXPECT_THAT(GraphicsAt({50, 50}), ElementsAre(behind));
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(*box));

    // From here the inner group stands alone, so the box has alpha 0.5 again, may be hit and may
    // be used. Half of a one second fade to 0 halves that, which gives the same 0.25 as before by
    // another way.
    inner->SetIgnoreParentGroups(true);
    box->CrossFadeAlpha(0, 1);
    Advance(0.5);
    Draw();
    EXPECT_THAT(At(50, 50), IsColor({0.25f, 0, 0.75f}));
    EXPECT_EQ(TopGraphicAt({50, 50}), box);
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(*box));
}

TEST_F(Graphics, RectangleAndRoundMasksClipPixelsAndHitsAlike)
{
    const auto window = Add<RectMask>({0, 0, 80, 100});
    const auto circle = Add<Shape>(Square, window);
    circle->SetStyle({.radius = 50});
    circle->SetRaycastTarget(false);
    // The circle still cuts its children while its own picture is not drawn, so a black pixel
    // means that the red box was clipped there.
    circle->AddComponent<Mask>()->showMaskGraphic = false;
    const auto box = AddBox({0, 0, 200, 200}, Red, circle);
    Draw();
    // The window ends at x 80, so pixel 79 is the last one shown. The point (8, 8) is inside the
    // window but about 59 from the circle's centre, beyond its radius of 50.
    for (const auto& [x, y, isShown] : {std::tuple(50, 50, true), {79, 50, true}, {80, 50, false}, {8, 8, false}}) {
        EXPECT_EQ(At(x, y), isShown ? Red : Black) << x;
        EXPECT_EQ(TopGraphicAt(Vector2(x, y) + 0.5f) == box, isShown) << x;
    }
    EXPECT_THAT(At(14, 14).r, testing::AllOf(testing::Gt(0.1f), testing::Lt(0.9f))) << "The edge is smooth";

    // A canvas that overrides sorting leaves the masks above it, so the box shows at (150, 150),
    // outside both the window and the circle.
    box->AddComponent<Canvas>()->SetOverrideSorting(true);
    Draw();
    EXPECT_EQ(At(150, 150), Red);
}

TEST_F(Graphics, ACaptureSmallerThanTheScreenIsTheScreenDrawnAtItsSizeClipsAndAll)
{
    const auto window = Add<RectMask>({40, 0, 120, 180});
    AddBox({0, 0, 320, 180}, Red, window);
    AddBox({240, 100, 40, 40}, Blue);
    Draw();
    // A quarter of the size each way, so a clip rectangle left in screen pixels would cut in the
    // wrong place: the window from 40 to 160 has to become 10 to 40.
    const RenderTexture quarter(ScreenWidth / 4, ScreenHeight / 4, false);
    Renderer::CaptureScreen(quarter);
    const Picture small = quarter.ReadPixels();
    // The points come in pairs on either side of an edge, a few pixels away from it so that the
    // coarser picture still gives a clear answer.
    for (const auto& [x, y] : {std::pair(50, 90), {30, 90}, {154, 20}, {166, 20}, {258, 118}, {230, 118}}) {
        // A picture's rows run from the top down while the screen's y runs up, so the row is
        // turned over: y 118 is row 45 - 1 - 29 = 15.
        const Pixel pixel = small.At(x / 4, small.Height() - 1 - y / 4);
        EXPECT_EQ(Color::FromBytes(pixel.r, pixel.g, pixel.b, pixel.a), At(x, y)) << x << ", " << y;
    }
}

// A camera's texture that no camera has drawn into, as a still shows one over a stage that stands still.
TEST_F(Graphics, ATargetThatNothingDrewIntoShowsClearWithoutACopyOnTheGpu)
{
    AddBox(Square, Blue);
    // Far larger than the screen and multisampled, so a copy on the GPU would be costly for
    // something that shows as clear.
    const auto target = New<RenderTexture>(ScreenWidth * 6, ScreenHeight * 6, true, TargetFormat{.samples = 2});
    Add<RawImage>(Square)->SetTexture(target);
    Draw();
    EXPECT_EQ(At(50, 50), Blue);
    EXPECT_FALSE(target->IsOnGpu());

    // Once something is drawn into it the target must have its copy, and the image that already
    // shows it picks up the new content without being set again.
    Renderer::Blit(*Texture::White(), *target);
    Draw();
    EXPECT_THAT(At(50, 50), IsColor(Color::White()));
    EXPECT_TRUE(target->IsOnGpu());
}

TEST_F(Graphics, PictureMasksNestAndLeaveNoTrace)
{
    const auto addMask = [&](int width, int height, Handle<SceneMember> parent) {
        Picture half(width, height);
        // One pixel is opaque and the other stays clear, so a 2 by 1 picture lets the left half
        // through and a 1 by 2 picture the top half.
        half.At(0, 0) = {255, 255, 255, 255};
        const auto mask = Add<RawImage>(Square, parent);
        mask->SetTexture(New<Texture>(half));
        mask->AddComponent<Mask>()->showMaskGraphic = false;
        return mask;
    };
    const auto left = addMask(2, 1, {});
    AddBox(Square, Blue, left);
    // Nested masks combine: red is left to the top left quarter, where the left half and the top
    // half meet.
    AddBox(Square, Red, addMask(1, 2, left));
    // This mask is a sibling of the first and comes after it. Its green strip shows at (25, 5) and
    // not at (75, 5), so it is cut by its own mask with nothing left over from the nested pair.
    AddBox({0, 0, 100, 10}, Green, addMask(2, 1, {}));
    Draw();
    EXPECT_THAT((std::vector{At(25, 75), At(25, 25), At(75, 75), At(25, 5), At(75, 5)}),
                ElementsAre(Red, Blue, Black, Green, Black));
}

TEST_F(Graphics, ImagesSliceAndFill)
{
    // A blue square of 4 by 4 in a red frame 4 wide. With the same border on the sprite the frame
    // keeps its 4 pixels when sliced, so (20, 50) is blue; plainly stretched, the frame would
    // reach to 33 and be red there.
    Picture framed(12, 12, {255, 0, 0, 255});
    for (int i = 0; i < 16; ++i)
        framed.At(4 + i % 4, 4 + i / 4) = {0, 0, 255, 255};
    const auto image = Add<Image>(Square);
    image->SetSprite(New<Sprite>(New<Texture>(framed), Vector4(4)));
    image->SetType(Image::Type::Sliced);
    Draw();
    EXPECT_THAT((std::vector{At(2, 50), At(20, 50), At(50, 97)}), ElementsAre(Red, Blue, Red));

    using enum Image::FillMethod;
    struct Case {
        Image::FillMethod method;
        bool reversed;
        float amount;
        /// Clockwise from the top right.
        std::string_view quarters;
    };
    // Radial fills start at the top and turn clockwise, or the other way when reversed. An amount
    // of 0.2 is 72 degrees, which takes in the middle of the top right quarter at 45; 0.7 reversed
    // is 252 degrees and stops short of that quarter at 315. An amount that is not a number draws
    // nothing.
    for (const Case& fill : std::vector<Case>{{Horizontal, false, 0.5f, "--##"},
                                              {Horizontal, true, 0.5f, "##--"},
                                              {Vertical, false, 0.5f, "-##-"},
                                              {Radial, false, 0.2f, "#---"},
                                              {Radial, false, 0.75f, "###-"},
                                              {Radial, true, 0.7f, "-###"},
                                              {Radial, false, NAN, "----"}}) {
        image->SetFillMethod(fill.method, fill.reversed);
        image->SetFillAmount(fill.amount);
        Draw();
        std::string quarters;
        // The four points are read in the order the quarters string uses, starting at the top
        // right.
        for (const Color color : {At(75, 75), At(75, 25), At(25, 25), At(25, 75)})
            quarters += color == Black ? '-' : '#';
        EXPECT_EQ(quarters, fill.quarters);
    }
}

TEST_F(Graphics, CameraDrawsItsCanvasIntoATextureThatCanBeShown)
{
    Draw();
    const auto camera = Spawn<Camera>();
    camera->backgroundColor = Color::Clear();
    camera->targetTexture = New<RenderTexture>(100, 100);
    const auto inner = AddCanvas();
    inner->SetWorldCamera(camera);
    // Half red over a clear background has to keep its alpha in the texture. Shown over blue it
    // gives half red and half blue; applying alpha a second time would leave a quarter of red.
    AddBox({0, 50, 100, 50}, Red.WithAlpha(0.5f), inner);
    AddBox({100, 0, 100, 100}, Blue);
    const auto screen = Add<RawImage>({100, 0, 100, 100});
    screen->SetTexture(camera->targetTexture);
    Draw();
    EXPECT_THAT(At(150, 75), IsColor({0.5f, 0, 0.5f}));
    EXPECT_EQ(At(150, 25), Blue);
    // A canvas with this camera goes into the texture alone, so neither pixels nor hits turn up
    // where its box would lie on the screen.
    EXPECT_EQ(At(50, 75), Black);
    EXPECT_FALSE(TopGraphicAt({50, 75}));

    const int before = GpuObject::LiveCount();
    // The image and the camera both refer to the texture, so both have to let go before its GPU
    // objects can.
    screen->SetTexture({});
    camera->targetTexture = {};
    EXPECT_EQ(GpuObject::LiveCount(), before - 3) << "Its texture, framebuffer and depth buffer";
}

// What a camera draws into a texture need not be made while the picture that shows it lies under an opaque backdrop
// that covers the whole screen at full strength; anything less lets some of it through.
TEST_F(Graphics, APictureIsBehindABackdropOnlyWhereAnOpaqueRectangleOverItFillsTheScreen)
{
    const Rect screen{0, 0, ScreenWidth, ScreenHeight};
    struct Case {
        const char* what;
        Rect rect;
        Color color;
        float groupAlpha;
        bool isBehind;
    };
    const Case cases[] = {
        {"an opaque box over the screen", screen, Blue, 1, true},
        {"one that misses a strip", {0, 0, ScreenWidth, ScreenHeight - 10}, Blue, 1, false},
        {"a nearly opaque one", screen, Blue.WithAlpha(0.99f), 1, false},
        {"one in a group that fades", screen, Blue, 0.99f, false},
    };
    for (const Case& test : cases) {
        const auto picture = Add<RawImage>(Square);
        picture->SetTexture(New<RenderTexture>(100, 100));
        const auto group = Add<CanvasGroup>(screen);
        group->SetAlpha(test.groupAlpha);
        // Added after the picture and inside the group, so the group's alpha counts against the
        // cover, and the cover is drawn over the picture.
        const auto cover = AddBox(test.rect, test.color, group);
        EXPECT_EQ(CanvasBatcher::IsBehindBackdrop(*picture), test.isBehind) << test.what;
        Draw();
        if (test.isBehind)
            EXPECT_EQ(At(50, 50), Blue) << test.what << ": the screen shows none of the picture";
        // The picture and the group go before the next case, which then starts with an empty
        // canvas again.
        Destroy(group->GetObject());
        Destroy(picture->GetObject());
        Step();
    }

    // The same opaque backdrop does not count when it comes first, as the picture is then drawn on
    // top of it.
    const auto under = AddBox(screen, Blue);
    const auto picture = Add<RawImage>(Square);
    EXPECT_FALSE(CanvasBatcher::IsBehindBackdrop(*picture)) << "a backdrop drawn before it";
}

TEST_F(Graphics, CameraMapsBetweenWorldAndScreen)
{
    const auto camera = Spawn<Camera>();
    camera->fieldOfView = 90;
    // Turned to look along positive x, the camera sees the point 10 ahead, 5 up and 5 to the
    // right. At 90 degrees half the screen's height, 90 pixels, spans a slope of 1, so the slope
    // of 0.5 is 45 pixels from the centre at (160, 90): (205, 135), with the depth as z.
    camera->GetTransform()->SetLocalEulerAngles({0, 90, 0});
    const Vector3 onScreen = camera->WorldToScreenPoint({10, 5, -5});
    const Vector3 back = camera->ScreenToWorldPoint(onScreen);
    const auto near = testing::FloatNear(0.01f);
    EXPECT_THAT((std::vector{onScreen.x, onScreen.y, onScreen.z, back.x, back.y, back.z}),
                testing::Pointwise(near, std::vector<float>{205, 135, 10, 10, 5, -5}));
}

TEST_F(Graphics, TextureShowsNewPixels)
{
    const auto movie = New<Texture>(Picture(2, 2, {255, 0, 0, 255}), TextureOptions{.hasMipmaps = false});
    Add<RawImage>(Square)->SetTexture(movie);
    Draw();
    // The new picture differs in size as well as in colour, so the GPU copy cannot just be
    // overwritten in place. An alpha of 128 gives half green over black.
    movie->SetPixels(Picture(4, 4, {0, 255, 0, 128}));
    Draw();
    EXPECT_THAT(At(50, 50), IsColor({0, 0.5f, 0}));
}

// A decoded texture lets its pixels go once drawn: it must show and read back the same as one that keeps them, also
// in a context that has never seen it.
TEST_F(Graphics, ADecodedPictureIsDrawnFromItsFileInEveryContext)
{
    // Four different pixels, one of them half clear, would show a picture that comes back flipped,
    // swapped or with its alpha changed.
    Picture picture(2, 2, {255, 0, 0, 255});
    picture.At(1, 0) = {0, 0, 255, 128};
    picture.At(0, 1) = {0, 255, 0, 255};
    const TextureOptions options{.hasMipmaps = false};
    Add<RawImage>(Square)->SetTexture(New<Texture>(picture, options));
    const Ref<Texture> decoded = Texture::Decode(picture.EncodePng(), options);
    Add<RawImage>({100, 0, 100, 100})->SetTexture(decoded);
    const std::pair<int, int> quarters[] = {{25, 25}, {75, 25}, {25, 75}, {75, 75}};
    // The plain texture on the left is the measure for the decoded one 100 pixels to its right.
    // ReadPixels comes last, so it is asked after the drawing.
    const auto expectTheSame = [&] {
        Draw();
        for (const auto& [x, y] : quarters)
            EXPECT_EQ(At(x + 100, y), At(x, y)) << x << ", " << y;
        EXPECT_TRUE(std::ranges::equal(decoded->ReadPixels().Pixels(), picture.Pixels()));
    };
    expectTheSame();
    // Closing the window takes the GPU context away, so the second round has to make the copies
    // anew from what each texture kept.
    Window::Close();
    expectTheSame();
}

// A picture that goes undrawn lets its GPU copy go, as those of a screen under a popup's backdrop do, and is drawn from
// its file or its pixels as before when it shows again; one drawn meanwhile keeps its copy.
TEST_F(Graphics, APictureLeftUndrawnLetsItsGpuCopyGoAndComesBackTheSame)
{
    Picture art(2, 2, {255, 0, 0, 255});
    art.At(1, 0) = {0, 0, 255, 128};
    art.At(0, 1) = {0, 255, 0, 255};
    const TextureOptions options{.hasMipmaps = false};
    const Ref<Texture> decoded = Texture::Decode(art.EncodePng(), options);
    const Ref<Texture> kept = New<Texture>(art, options);
    const Handle<RawImage> covered = Add<RawImage>(Square);
    covered->SetTexture(decoded);
    Add<RawImage>({100, 0, 100, 100})->SetTexture(kept);
    Draw();
    // A copy, because the next Draw overwrites the fixture's picture.
    const Picture before = picture;
    ASSERT_TRUE(decoded->IsOnGpu() && kept->IsOnGpu());
    const int live = GpuObject::LiveCount();

    covered->SetEnabled(false);
    // The wait is split in two with a Draw between. The hidden picture then goes unused for the
    // whole time while the other is used again halfway, so just one of them passes the limit. The
    // frames between looks are added because copies are checked now and then, not at each frame.
    Step(GpuObject::FramesKeptUnused() / 2);
    Draw();
    Step(GpuObject::FramesKeptUnused() / 2 + GpuObject::FramesBetweenLooks());
    EXPECT_FALSE(decoded->IsOnGpu());
    EXPECT_TRUE(kept->IsOnGpu());
    EXPECT_LT(GpuObject::LiveCount(), live);

    covered->SetEnabled(true);
    // Enabled but not drawn: being shown in the scene does not keep a copy, as this second wait
    // without a Draw lets the other one go as well.
    Step(GpuObject::FramesKeptUnused() + GpuObject::FramesBetweenLooks());
    EXPECT_FALSE(kept->IsOnGpu());
    Draw();
    EXPECT_TRUE(decoded->IsOnGpu() && kept->IsOnGpu());
    // Compares the whole frame with the first one, after both copies had gone and been made again.
    EXPECT_TRUE(std::ranges::equal(picture.Pixels(), before.Pixels()));
    EXPECT_TRUE(std::ranges::equal(decoded->ReadPixels().Pixels(), art.Pixels()));
}

// A decoded picture that nothing draws, as one of a screen deep in the stack or of a cell out of sight, keeps only its
// file once it has gone as long undrawn as a GPU copy may, and shows the same when it is drawn at last.
TEST_F(Graphics, ADecodedPictureLeftUndrawnKeepsOnlyItsFile)
{
    Picture art(64, 64, {255, 0, 0, 255});
    art.At(1, 0) = {0, 0, 255, 128};
    art.At(0, 1) = {0, 255, 0, 255};
    const TextureOptions options{.hasMipmaps = false};
    const std::string file = art.EncodePng();
    const Ref<Texture> decoded = Texture::Decode(file, options);
    const Ref<Texture> kept = New<Texture>(art, options);
    // Guards the test itself: if the file were not smaller than the pixels, dropping the pixels
    // would save nothing.
    ASSERT_LT(file.size(), art.Pixels().size_bytes());

    Step(GpuObject::FramesKeptUnused() / 2);
    // Before the limit the pixels and the file are both held, so a picture drawn soon after
    // decoding need not be decoded again.
    EXPECT_EQ(decoded->KeptBytes(), art.Pixels().size_bytes() + file.size());
    Step(GpuObject::FramesKeptUnused() / 2 + GpuObject::FramesBetweenLooks());
    EXPECT_EQ(decoded->KeptBytes(), file.size());
    // This one was made from pixels and has no file to come back from, so its pixels have to stay.
    EXPECT_EQ(kept->KeptBytes(), art.Pixels().size_bytes());

    Add<RawImage>(Square)->SetTexture(kept);
    Add<RawImage>({100, 0, 100, 100})->SetTexture(decoded);
    Draw();
    // The last point is at the top left, next to the two pixels that differ from the red.
    for (const auto& [x, y] : {std::pair{1, 1}, {50, 50}, {98, 98}, {1, 98}})
        EXPECT_EQ(At(x + 100, y), At(x, y)) << x << ", " << y;
    EXPECT_TRUE(std::ranges::equal(decoded->ReadPixels().Pixels(), art.Pixels()));
}

TEST_F(Graphics, ScaledCanvasFollowsTheScreen)
{
    const auto scaler = canvas->AddComponent<CanvasScaler>();
    const auto box = AddBox({960, 540, 960, 540}, Red);
    // The default reference is 1920 by 1080, and the size is right at once, without a Step in
    // between.
    EXPECT_EQ(canvas->GetRectTransform()->Size(), Vector2(1920, 1080));
    Screen::SetSize(960, 540);
    Step();
    // The screen is half the reference, so one unit is half a pixel and the box in the top right
    // quarter shrinks to match.
    EXPECT_EQ(ScreenRect(*box->GetRectTransform()), (Rect{480, 270, 480, 270}));
    Screen::SetPortrait(true);
    // Upright the screen is 540 by 960, and a reference turned the same way keeps the scale at one
    // half. With the old one the canvas would no longer measure 1080 by 1920.
    scaler->SetReferenceResolution({1080, 1920});
    EXPECT_EQ(canvas->GetRectTransform()->Size(), Vector2(1080, 1920));
}

TEST_F(Graphics, AScalerThatComesOrGoesIsHeardAtTheNextFit)
{
    Screen::SetSize(960, 540);
    Step();
    // A lambda, so that each check reads the size anew after the Step before it.
    const auto size = [&] { return canvas->GetRectTransform()->Size(); };
    EXPECT_EQ(size(), Vector2(960, 540));
    // With a scaler the canvas has the reference size of 1920 by 1080; without one it has the
    // screen's 960 by 540. Adding, disabling, enabling and destroying must each switch between the
    // two.
    const auto scaler = canvas->AddComponent<CanvasScaler>();
    Step();
    EXPECT_EQ(size(), Vector2(1920, 1080)) << "added";
    scaler->SetEnabled(false);
    Step();
    EXPECT_EQ(size(), Vector2(960, 540)) << "disabled";
    scaler->SetEnabled(true);
    Step();
    EXPECT_EQ(size(), Vector2(1920, 1080)) << "enabled again";
    DestroyImmediate(scaler);
    Step();
    EXPECT_EQ(size(), Vector2(960, 540)) << "destroyed";
}

TEST_F(Graphics, BatchesAreKeptUntilSomethingThatShowsChanges)
{
    const auto group = Add<CanvasGroup>(Square);
    const auto text = Add<Text>(Square, group);
    text->SetText("Encore");
    CanvasBatcher batcher;
    // The first change does nothing, as a new batcher has to build in any case. The one that
    // destroys the text comes last because the others still use it.
    const std::function<void()> changes[] = {
        [] {},
        [&] { text->SetText("Finale"); },
        [&] { text->SetColor(Red); },
        [&] { group->SetAlpha(0.5f); },
        [&] { group->GetRectTransform()->SetAnchoredPosition({70, 70}); },
        [&] { text->GetRectTransform()->SetSize({40, 40}); },
        [&] { DestroyImmediate(text); },
    };
    for (const auto& change : changes) {
        change();
        // Prepare tells whether it had to build. It must say yes once after a change and no after
        // a frame in which nothing changed, and that second call must not shape text again either.
        EXPECT_TRUE(batcher.Prepare(nullptr));
        Step();
        const int64_t shaped = ShapedText::Count();
        EXPECT_FALSE(batcher.Prepare(nullptr));
        EXPECT_EQ(ShapedText::Count(), shaped);
    }
}

TEST_F(Graphics, ABatcherGivesBackTheRoomOfACrowdedScreenOnceItHasGone)
{
    CanvasBatcher batcher;
    batcher.Prepare(nullptr);
    const size_t quiet = batcher.HeldBytes();
    const auto crowd = AddCanvas();
    // Boxes of one unit in rows of 60: number 125 goes to column 5, row 2. None overlaps another,
    // and each needs four vertices of its own.
    for (int i = 0; i < 3000; ++i)
        AddBox({static_cast<float>(i % 60), static_cast<float>(i / 60), 1, 1}, i % 2 ? Red : Green, crowd);
    EXPECT_TRUE(batcher.Prepare(nullptr));
    EXPECT_EQ(batcher.Vertices().size(), 3000 * 4);
    const size_t crowded = batcher.HeldBytes();
    // Shows that the crowd really took room, at least that of its 12000 vertices, before the test
    // asks for it back.
    EXPECT_GT(crowded, quiet + 3000 * 4 * sizeof(CanvasBatcher::Vertex));

    DestroyImmediate(crowd->GetObject());
    AddBox(Square, Red);
    EXPECT_TRUE(batcher.Prepare(nullptr));
    // The first Prepare builds the small screen and the second finds nothing to do. After those
    // two, less than a quarter of the extra room may still be held, so the buffers have to shrink
    // and not just be emptied.
    EXPECT_FALSE(batcher.Prepare(nullptr));
    EXPECT_EQ(batcher.Vertices().size(), 4);
    EXPECT_LT(batcher.HeldBytes() - quiet, (crowded - quiet) / 4);
}

TEST_F(Graphics, TextKnowsItsSizeAndItsCaretsAtOnce)
{
    const auto text = Add<Text>({0, 0, 60, 100});
    text->SetFontSize(20);
    text->SetAlignment(TextAnchor::UpperLeft);
    text->SetText("一二<b>三</b>四五");
    // Five characters of 20 each, with the tags taking no width. The preferred width is that of
    // one unbroken line, while the height counts the wrapping: three characters fit into 60, which
    // makes two lines of 25.
    EXPECT_EQ(text->PreferredWidth(), 100);
    EXPECT_EQ(text->PreferredHeight(), 50);
    EXPECT_EQ(text->LineCount(), 2);

    text->SetText("一二三四\n");
    // Offsets count UTF-8 bytes, three for each of these characters and one for the line break.
    // Positions count from the centre of the 60 by 100 box. Offset 6 is two characters in, at -30
    // + 40 = 10; offset 9 is where the line wraps and belongs to the start of the second line; 13,
    // after the break, has a third line to itself.
    const std::pair<size_t, Vector2> carets[] = {
        {0, {-30, 25}}, {6, {10, 25}}, {9, {-30, 0}}, {12, {-10, 0}}, {13, {-30, -25}}};
    for (const auto& [offset, bottom] : carets) {
        EXPECT_EQ(text->CaretRect(offset).Min(), bottom) << offset;
        // A point 3 to the right of the caret is nearer to it than to the next one 20 further on,
        // so it must lead back to the same offset.
        EXPECT_EQ(text->OffsetAt(bottom + Vector2(3, 10)), offset);
    }
    // Now the four characters fit on one line, and the empty line after the break still counts, so
    // it is two lines again.
    text->GetRectTransform()->SetSize({200, 100});
    EXPECT_EQ(text->PreferredHeight(), 50);
    // One quad is left for each visible character.
    text->SetVisibleCharacters(2);
    EXPECT_EQ(text->Mesh().size(), 2u);
}

/// A list of a closed screen keeps no meshes while it is hidden, and shows the same when it comes back.
TEST_F(Graphics, AHiddenGraphicKeepsNoMeshAndIsDrawnTheSameWhenShownAgain)
{
    const auto group = AddBox({0, 0, 200, 100}, Blue);
    const auto text = Add<Text>({10, 10, 180, 80}, group);
    text->SetFontSize(30);
    text->SetColor(Black);
    text->SetText("一二三四五");
    const auto box = AddBox({20, 20, 30, 30}, Red, group);
    Draw();
    const Picture before = picture;
    const Handle<Graphic> graphics[] = {group, text, box};
    // The meshes have to exist first, or finding none after hiding would prove nothing.
    for (const Handle<Graphic>& graphic : graphics)
        ASSERT_GT(graphic->KeptQuads(), 0u);

    // Only the parent is switched off, and its children must drop their meshes too, at once and
    // without a Draw.
    group->GetObject()->SetActive(false);
    for (const Handle<Graphic>& graphic : graphics)
        EXPECT_EQ(graphic->KeptQuads(), 0u) << graphic->ObjectName();
    Draw();
    EXPECT_THAT(At(30, 30), testing::Not(IsColor(Red)));

    group->GetObject()->SetActive(true);
    Draw();
    EXPECT_TRUE(std::ranges::equal(picture.Pixels(), before.Pixels()));
    // One quad for each of the five characters, so the text was built again in full.
    EXPECT_EQ(text->Mesh().size(), 5u);
}

/// A page of the glyphs' atlas that fills goes at the next frame, though a covered text showed it: the atlas holds one
/// page, however many fill in a session.
TEST_F(Graphics, AFullAtlasPageGoesAtTheNextFrameThoughACoveredTextShowedIt)
{
    const auto shown = Add<Text>({0, 0, 200, 60});
    // A screen under another keeps its texts as they are, undrawn.
    const auto under = AddCanvas();
    const auto covered = Add<Text>({0, 60, 200, 60}, under);
    for (const Handle<Text>& text : {shown, covered}) {
        text->SetFontSize(30);
        text->SetText("漢字");
    }
    Draw();
    under->SetEnabled(false);
    // Both texts must show the same page, or the covered one would not be holding on to the page
    // that fills.
    ASSERT_EQ(covered->Mesh().at(0).texture, shown->Mesh().at(0).texture);

    Font& font = Font::Of(FontWeight::Black);
    const uint32_t glyph = font.Shape(U"漢").at(0).id;
    // The number of filled pages runs on through the session, so the test compares against where
    // it stood.
    const uint64_t filled = Font::AtlasPagesFilled();
    // Each size needs its own image, and large ones fill a page quickly. The loop stops at the
    // first page that fills; the upper bound ends it if none does, and the check below then fails.
    for (int size = 400; size <= 512 && Font::AtlasPagesFilled() == filled; ++size)
        font.Image(glyph, {.size = static_cast<float>(size)});
    ASSERT_EQ(Font::AtlasPagesFilled(), filled + 1);
    // Taken after the page has filled, this is the new page, to which both texts are expected to
    // move.
    const Ref<Texture> second = font.Image(glyph, {.size = 400}).page;
    EXPECT_EQ(Font::AtlasHeld().pages, 2) << "the full page, which both texts show, and the new one";

    Step();
    Draw();
    // The covered text has not been drawn since, so the page could go only because its hold was
    // given up without a draw.
    EXPECT_EQ(Font::AtlasHeld().pages, 1);
    EXPECT_EQ(shown->Mesh().at(0).texture, second);
    // When its canvas comes back, the covered text has to fetch its glyphs again from the new
    // page.
    under->SetEnabled(true);
    Draw();
    EXPECT_EQ(covered->Mesh().at(0).texture, second);
}

TEST_F(Graphics, ParticlesOutliveTheirEmission)
{
    // Added asleep so that the settings are in place before it starts; once awake, the burst could
    // go off with the default values.
    const auto emitter = AddAsleep<ParticleEmitter>(Square);
    emitter->burst = 5;
    emitter->loop = false;
    emitter->duration = 0.55f;
    emitter->SetActive(true);
    Advance(0.8);
    EXPECT_FALSE(emitter->IsEmitting());
    // Five come from the burst and five over the 0.55 seconds of emission. They are still there
    // after it has ended, and the emitter counts as alive until the last one goes.
    EXPECT_EQ(emitter->ParticleCount(), 10);
    Advance(0.8);
    EXPECT_FALSE(emitter->IsAlive());
    EXPECT_TRUE(emitter->Mesh().empty());
}

TEST_F(Graphics, ParticlesEarnedByDistanceCountOnlyTheWayGoneWhileEarning)
{
    const auto emitter = AddAsleep<ParticleEmitter>(Square);
    // With no rate and no burst, distance is the one source left. The lifetime of 10 seconds keeps
    // particles from dying between the checks, so the count shows just what was earned.
    emitter->rate = 0;
    emitter->burst = 0;
    emitter->lifetime = {10, 10};
    emitter->ratePerUnit = 0.05f;
    emitter->SetActive(true);
    // Lets the emitter take note of where it starts before it is moved.
    Step();
    const Handle<Transform> place = emitter->GetTransform();
    // A way of 200 at 0.05 for each unit earns 10 particles.
    place->SetLocalPosition(place->LocalPosition() + Vector3(200, 0, 0));
    Step();
    EXPECT_EQ(emitter->ParticleCount(), 10);
    Step();
    EXPECT_EQ(emitter->ParticleCount(), 10) << "standing still earns nothing";

    emitter->ratePerUnit = 0;
    place->SetLocalPosition(place->LocalPosition() + Vector3(300, 0, 0));
    // This Step lets the emitter follow the move while it earns nothing. Measured from the old
    // place afterwards, the 300 units would bring 15 more.
    Step();
    emitter->ratePerUnit = 0.05f;
    Step();
    EXPECT_EQ(emitter->ParticleCount(), 10) << "the way gone while it earned nothing is not counted later";
}

} // namespace
} // namespace Orvel
