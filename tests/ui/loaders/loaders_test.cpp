/*
 * Drives the picture loaders against a small published content folder and checks what reaches the
 * screen, the callbacks and the disk cache. The fixture writes its assets, publishes them and adds
 * files to be downloaded. A test then starts loads, lets them run with FinishLoading or Advance,
 * and reads the texture or sprite that the loader set. Sources differ in width, so a width is
 * usually enough to tell which picture won. Where a check follows a load with no FinishLoading
 * between them, the point is that the result is there before the call returns.
 */
#include "core/objects/component_locator.h"
#include "core/objects/engine_objects_pool.h"
#include "core/tasks/task_queue.h"
#include "engine/layout/layouts.h"
#include "engine/reactive/broker.h"
#include "engine/services/application.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/image.h"
#include "tests/content/content_flow.h"
#include "ui/loaders/instant_url_image_loader.h"
#include "ui/loaders/ui_texture_loader.h"
#include "view/loaders/sprite_atlas_loader.h"
#include "view/view_messages.h"

namespace Orvel {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

class LoaderFlow : public ContentFlow {
public:
    // Assets are written before Publish so that they become part of the content, and the three
    // files under out come after it, placed directly where the web loader will request them. The
    // widths serve as labels in the tests: Wide is 4, Tall is 1, Large is 64, and the downloads a
    // and b are 6 and 7.
    void SetUp() override
    {
        WriteAsset("bundles/Art/Wide.png", Png(4, 2));
        WriteAsset("raws/Tall.png", Png(1, 2));
        WriteAsset("bundles/Art/Large.jpg", Picture(64, 32).EncodeJpeg());
        WriteAsset("raws/Large.jpg", Picture(64, 32).EncodeJpeg());
        WriteAsset("bundles/Art/Icons.atlas/star.png", Png(3, 3));
        WriteAsset("builtin/Built-in/SpriteAtlases/Common/CommonUIAtlas/CommonUIAtlas.atlas/dot.png", Png(1, 1));
        WriteAsset("builtin/Photo.xml", R"(<UITextureLoader defaultLoadPath="Art/Wide"/>)");
        WriteAsset("builtin/Banner.xml", R"(<Image script="InstantUrlImageLoader"/>)");
        WriteAsset("builtin/Star.xml", R"(<AtlasImage atlas="Icons" spriteName="star"/>)");
        Publish();
        ComponentLocator::Create<EngineObjectsPool>();
        ReplaceFile(folder / "out/202401_a.jpg", Picture(6, 3).EncodeJpeg());
        ReplaceFile(folder / "out/202401_b.png", Png(7, 3));
        // The name promises a PNG but the body is text, which gives the web loader a download that
        // succeeds and still cannot be decoded.
        ReplaceFile(folder / "out/202401_c.png", "<html>");
    }

    static Handle<UITextureLoader> NewLoader()
    {
        return EngineObject::CreateRect("Picture")->AddComponent<UITextureLoader>();
    }

    // Zero stands for no texture at all, so a released picture can be compared in the same way as
    // a shown one.
    static int WidthOf(Handle<UITextureLoader> loader)
    {
        const Ref<Texture> texture = loader->TargetRawImage()->GetTexture();
        return texture ? texture->Width() : 0;
    }

    static float AlphaOf(Handle<UITextureLoader> loader) { return loader->TargetRawImage()->Tint().a; }

    // The callback writes into the fixture, so reports keeps the order in which loads ended. A
    // failed load named "third" is recorded as "third failed".
    UITextureLoader::Callback Note(std::string name)
    {
        return [this, name](bool isError) { reports.push_back(isError ? name + " failed" : name); };
    }

    std::vector<std::string> reports;
};

// The second load replaces the first before either has come, and "first" never appears in reports:
// a superseded load ends without calling back.
TEST_F(LoaderFlow, ShowsOnlyTheLatestPictureAndFadesItInOnceActive)
{
    const Handle<UITextureLoader> loader = NewLoader();
    loader->SetActive(false);
    loader->LoadAssetBundle("Art/Wide", true, true, this, Note("first"));
    loader->LoadRawAsset("Tall.png", true, true, this, Note("second"));
    FinishLoading(*this);
    // A whole second passes while the loader is inactive and the alpha stays at 0, so the fade
    // waits for activation and not for the load alone.
    Advance(1);
    EXPECT_TRUE(loader->IsPortraitOrientation());
    EXPECT_EQ(AlphaOf(loader), 0);
    loader->SetActive(true);
    Advance(0.4);
    EXPECT_EQ(AlphaOf(loader), 1);

    // The failure is reported inside the call, as no FinishLoading comes before the check. The
    // picture shown until then goes transparent too.
    const ExpectedErrors errors("load failed: Nowhere");
    loader->LoadAssetBundle("Nowhere", true, true, this, Note("third"));
    EXPECT_THAT(reports, ElementsAre("second", "third failed"));
    EXPECT_EQ(AlphaOf(loader), 0);
}

TEST_F(LoaderFlow, APooledPictureComesAtOnceAndOutlivesTheLoaderThatBroughtIt)
{
    const Handle<UITextureLoader> first = NewLoader();
    // The strong cache level puts the picture in the pool, which is what the second loader draws
    // on below.
    first->LoadRawAsset("Tall.png", true, true, this, {}, CacheLevel::Strong);
    FinishLoading(*this);

    const Handle<UITextureLoader> second = NewLoader();
    second->LoadAssetBundle("Art/Wide");
    // This replaces the load of Art/Wide that is still under way. "pooled" is reported at once,
    // and the width of 1 at the end shows that the 4 wide picture did not land on top of it later.
    second->LoadRawAsset("Tall.png", true, false, this, Note("pooled"));
    EXPECT_THAT(reports, ElementsAre("pooled"));
    // Clearing the loader that brought the picture must not take it from the other one that shows
    // it.
    first->Clear();
    FinishLoading(*this);
    EXPECT_TRUE(second->IsFinished());
    EXPECT_EQ(WidthOf(second), 1);
}

// The expected widths are all eighths of the 64 pixel source, rounded up from what is drawn: 24 is
// three eighths, 32 is four, 40 is five and 64 is the whole.
TEST_F(LoaderFlow, APictureComesAtTheSizeItIsDrawnAndIsSharedByThoseWhoDrawItSo)
{
    const Handle<EngineObject> screen = EngineObject::CreateRect("Screen");
    screen->AddComponent<Canvas>();
    // Parents the loader to the screen, which carries the Canvas. The one called outside skips
    // this helper and so has no canvas above it.
    const auto loaderOf = [&](Vector2 size, bool isCropped = false) {
        const Handle<UITextureLoader> loader = NewLoader();
        loader->GetTransform()->SetParent(screen->GetTransform());
        loader->GetRectTransform()->SetSize(size);
        if (isCropped)
            loader->TargetRawImage()->SetUvRect({0, 0, 0.5f, 0.5f});
        return loader;
    };
    // Drawn at a quarter of its sides and a little more, it comes at three eighths; both thumbnails share it.
    const Handle<UITextureLoader> thumbnail = loaderOf({17, 8});
    const Handle<UITextureLoader> glow = loaderOf({17, 8});
    // One that shows a quarter of it over the same rectangle needs twice as many pixels across.
    const Handle<UITextureLoader> cropped = loaderOf({17, 8}, true);
    const Handle<UITextureLoader> whole = loaderOf({64, 32});
    // One whose holder never shows it above half its size, as a zoomed map, needs half as many pixels across.
    const Handle<UITextureLoader> zoomed = loaderOf({64, 32});
    zoomed->LargestScale = 0.5f;
    const Handle<UITextureLoader> outside = NewLoader();
    outside->GetRectTransform()->SetSize({8, 4});
    // A plain file of the content comes as small as a bundle's picture.
    const Handle<UITextureLoader> plain = loaderOf({17, 8});
    plain->LoadRawAsset("Large.jpg");
    thumbnail->LoadAssetBundle("Art/Large", true, false, Forever, {}, CacheLevel::Strong);
    glow->LoadAssetBundle("Art/Large");
    cropped->LoadAssetBundle("Art/Large");
    zoomed->LoadAssetBundle("Art/Large");
    outside->LoadAssetBundle("Art/Large");
    // One laid out anew while its picture came is given one for its new size.
    const Handle<UITextureLoader> growing = loaderOf({8, 4});
    growing->LoadAssetBundle("Art/Large");
    // At 8 wide an eighth of the picture would do. The new width of 30 is 30/64 of the source,
    // which rounds up to four eighths, or 32 pixels.
    growing->GetRectTransform()->SetSize({30, 15});
    FinishLoading(*this);
    EXPECT_EQ(WidthOf(growing), 32);
    EXPECT_EQ(WidthOf(thumbnail), 24);
    EXPECT_EQ(WidthOf(plain), 24);
    EXPECT_EQ(thumbnail->TargetRawImage()->GetTexture(), glow->TargetRawImage()->GetTexture());
    // Half the width of the picture is stretched over 17, so the whole would span 34. 34/64 rounds
    // up to five eighths, which is 40.
    EXPECT_EQ(WidthOf(cropped), 40);
    EXPECT_EQ(WidthOf(zoomed), 32);
    // With no canvas, nothing says what a pixel is: it comes whole.
    EXPECT_EQ(WidthOf(outside), 64);
    // The pool keeps the small one for those who draw it small, and gives no other loader a blurred picture: one drawn
    // whole shares the whole picture that is already decoded for the one outside a canvas.
    whole->LoadAssetBundle("Art/Large", true, false);
    FinishLoading(*this);
    EXPECT_EQ(WidthOf(whole), 64);
    EXPECT_EQ(whole->TargetRawImage()->GetTexture(), outside->TargetRawImage()->GetTexture());
    // At four bytes a pixel, 64 by 32 takes 8192 bytes and 24 by 12 takes 1152. The gap of 7040
    // leaves some room above the 6000 asked for.
    EXPECT_LT(thumbnail->TargetRawImage()->GetTexture()->KeptBytes() + 6000,
              whole->TargetRawImage()->GetTexture()->KeptBytes());
}

TEST_F(LoaderFlow, LetsGoOfItsPictureWhileItsScreenIsCovered)
{
    const Handle<Layer> layer = EngineObject::CreateRect("Layer")->AddComponent<Layer>();
    // The layout names a default path, so the picture loads with no call from the test.
    const auto loader = Layouts::Create("Photo", layer->GetTransform())->GetComponent<UITextureLoader>();
    FinishLoading(*this);
    // A message that names no publisher does not concern this loader's layer, and the picture
    // stays.
    Broker::Publish(FinishPauseAnimation{});
    EXPECT_EQ(WidthOf(loader), 4);

    Broker::Publish(FinishPauseAnimation{{.Publisher = layer}});
    EXPECT_EQ(WidthOf(loader), 0);
    // The picture was let go, so resuming has to load it again, hence the FinishLoading before the
    // width is read.
    Broker::Publish(LayerResume{{.Publisher = layer}});
    FinishLoading(*this);
    EXPECT_EQ(WidthOf(loader), 4);

    // Passing false here opts the picture out of the release: the same message leaves it in place.
    loader->LoadRawAsset("Tall.png", false);
    FinishLoading(*this);
    Broker::Publish(FinishPauseAnimation{{.Publisher = layer}});
    EXPECT_EQ(WidthOf(loader), 1);
}

TEST_F(LoaderFlow, AWebPictureIsFetchedOnceAndNeverReplacedByAnOlderDownload)
{
    const auto loader = Layouts::Create("Banner")->GetComponent<InstantUrlImageLoader>();
    const Handle<Image> image = loader->GetComponent<Image>();
    const std::string url = ContentUrl(content) + "202401_a.jpg";
    loader->Get(url);
    FinishLoading(*this);
    // The source is a JPEG, yet the cached file starts with the PNG signature: the cache holds the
    // picture encoded anew under its old name, in a folder that repeats the name's first part.
    EXPECT_THAT(ReadFile(Application::DataDirectory() / "InstantUrlImages/202401/202401_a.jpg"),
                testing::StartsWith("\x89PNG"));

    loader->CleanSprite();
    loader->Get(url);
    EXPECT_TRUE(image->GetSprite());
    // The request for b is overtaken by one for a, which is cached. The final width must be a's 6
    // and not b's 7, and a is requested from the server just once.
    loader->Get(ContentUrl(content) + "202401_b.png");
    loader->Get(url);
    FinishLoading(*this);
    EXPECT_EQ(image->GetSprite()->Size().x, 6);
    EXPECT_EQ(content.Requests("/202401_a.jpg").size(), 1u);

    // A carousel that turns back to a picture finds it decoded still.
    const Ref<Texture> shown = image->GetSprite()->texture;
    const auto another = Layouts::Create("Banner")->GetComponent<InstantUrlImageLoader>();
    another->Get(url);
    EXPECT_EQ(another->GetComponent<Image>()->GetSprite()->texture.Get(), shown.Get());

    loader->Get(ContentUrl(content) + "202401_b.png");
    // The loader is destroyed right after asking. HasCache is static, so the file can still be
    // looked for once the object is gone.
    Destroy(loader->GetObject());
    FinishLoading(*this);
    EXPECT_TRUE(InstantUrlImageLoader::HasCache(ContentUrl(content) + "202401_b.png"));
}

TEST_F(LoaderFlow, RefusesBadAddressesAndKeepsNoBodyThatIsNoPicture)
{
    const auto loader = Layouts::Create("Banner")->GetComponent<InstantUrlImageLoader>();
    int finished = 0;
    const ExpectedErrors refused("the URL is invalid");
    // An empty address, a scheme other than http that has "http" in its path, and two whose last
    // part climbs to a parent folder. Each logs one error.
    for (const char* url : {"", "file:///http/202401.png", "https://host/..", "https://host/..\\..\\x.png"})
        loader->Get(url, this, [&] { ++finished; });
    EXPECT_EQ(refused.Count(), 4u);

    const ExpectedErrors failed("InstantUrlImageLoader Error => ");
    for (const char* name : {"202401_c.png", "202401_absent.png"}) {
        loader->Get(ContentUrl(content) + name, this, [&] { ++finished; });
        FinishLoading(*this);
        EXPECT_FALSE(InstantUrlImageLoader::HasCache(ContentUrl(content) + name));
    }
    // Only the two downloads that failed called back; the four refused addresses never did.
    EXPECT_EQ(finished, 2);
}

// Counting back from January 2024, the three months kept are November, December and January.
// October goes, and so does the folder whose name is no month. The 31st is a day that November
// lacks.
TEST(InstantUrlImageLoader, TheSweepSparesThreeMonths)
{
    const fs::path root = Application::DataDirectory() / "InstantUrlImages";
    for (const char* month : {"202310", "202311", "202401", "banner"})
        ReplaceFile(root / month / "picture", "");
    InstantUrlImageLoader::ClearDateCache(DateTimeOffset::Parse("2024-01-31T00:00:00+09:00"));
    // Directory order is unspecified, so the paths are sorted through a set before they are
    // compared.
    EXPECT_THAT(std::set<fs::path>(fs::directory_iterator(root), {}), ElementsAre(root / "202311", root / "202401"));
}

TEST_F(LoaderFlow, AtlasesComeWhenAskedForAndAFailureHoldsNoScreenBack)
{
    const auto loader = ComponentLocator::Create<SpriteAtlasLoader>();
    bool isBooting = true;
    // The flag comes in as a parameter because a coroutine copies its parameters into its frame,
    // whereas captures would stay in the lambda object. The flag itself must outlive the task.
    const auto boot = [](const bool* isBusy) -> Routine { co_await WaitWhile([isBusy] { return *isBusy; }); };
    AddToTaskQueue(New<CoroutineTask>(boot(&isBooting)), TaskAttributes::Important);

    AtlasBinding::Require("CommonUIAtlas");
    // The common atlas arrives although the important task is still busy.
    FinishLoading(*this);
    EXPECT_TRUE(AtlasBinding::Require("CommonUIAtlas")->GetSprite("dot"));

    const Handle<Image> star = Layouts::Create("Star")->GetComponent<Image>();
    FinishLoading(*this);
    // The atlas that the Star layout needs waits behind the important task, and comes only once
    // isBooting is cleared.
    EXPECT_TRUE(loader->HasLoading());
    isBooting = false;
    RunUntil([&] { return !loader->HasLoading(); });
    EXPECT_EQ(star->GetSprite()->Size(), Vector2(3));

    const ExpectedErrors errors("Undefined path Unknown.spriteAtlas.");
    AtlasBinding::Require("Unknown");
    FinishLoading(*this);
    // A failed atlas has to stop counting as loading, or whoever waits on HasLoading would wait
    // for ever.
    EXPECT_FALSE(loader->HasLoading());
}

} // namespace
} // namespace Orvel
