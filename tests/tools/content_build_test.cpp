/*
 * Runs the content build against small source trees written into a temporary directory, then
 * checks the files it puts out, whether it reports having built, and the text of its faults. The
 * tests share a fixture that keeps sources, outputs and cache side by side, so a test can delete
 * or edit one and leave the others. Builds that should depend on a single named file use a tiny
 * generator with a counter, which tells work done anew from work taken from the cache. The last
 * test needs no build: it evaluates drawing expressions directly.
 */
#include "base/io/files.h"
#include "base/text/text.h"
#include "engine/render/picture.h"
#include "tests/support/directories.h"
#include "tests/support/engine_test.h"
#include "tests/support/test_components.h"
#include "tools/content/build.h"
#include "tools/content/drawings/expression.h"
#include "tools/content/generator.h"
#include "tools/content/missing_views.h"
#include "tools/content/product_cache.h"

#include <atomic>
#include <fstream>

namespace Orvel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Counts the recipes made, not those planned, so a product fetched from the cache leaves it as it
// was. It outlives each test, so a test that checks it sets it to 0 first.
std::atomic<int> echoesMade = 0;

/// Makes a text of the file that it names.
Generator::Plan Echo()
{
    // The source's content is itself a path, and the text at that path becomes the recipe. With
    // "art/one" in builtin/a.echo and "1" in art/one, the product is builtin/a.txt holding "1", so
    // an edit of art/one changes the recipe while a.echo stays the same.
    return [](Source& source) {
        const auto make = [](const std::string& recipe) {
            ++echoesMade;
            return recipe;
        };
        return std::vector<Product>{{source.PathWithExtension(".txt"), source.Read(source.Content()), make}};
    };
}

class ContentBuild : public EngineTest {
public:
    void Write(const std::string& path, std::string_view text) { ReplaceFile(folder / "assets" / path, text); }
    bool Build(const std::string& output = "out")
    {
        return BuildContent(folder / "assets", folder / output, folder / "cache", TestComponents::All());
    }
    Picture Built(const std::string& path) { return Picture::Decode(ReadFile(folder / "out/builtin" / path)).value(); }

    // Gives a fixed text when the build goes through, so that a test can compare the result either
    // way.
    std::string Fault()
    {
        try {
            Build();
        } catch (const std::exception& error) {
            return error.what();
        }
        return "no fault";
    }

    TemporaryDirectory folder;
};

TEST_F(ContentBuild, MakesOnlyWhatChangedAndSharesItBetweenOutputs)
{
    // Nothing hands this object to the build: it counts as registered while it lives, so it must
    // stay in scope for each build that needs it.
    const Generator echoes(".echo", 1, Echo());
    echoesMade = 0;
    Write("builtin/a.echo", "art/one");
    Write("builtin/b.echo", "art/two");
    Write("art/one", "1");
    Write("art/two", "2");
    EXPECT_TRUE(Build());
    EXPECT_FALSE(Build());
    // A new output folder has to be filled, so this reports a build, yet the count stays at 2
    // because both texts come from the cache.
    EXPECT_TRUE(Build("other"));
    EXPECT_EQ(echoesMade, 2);

    Write("art/two", "changed");
    fs::remove(folder / "assets/builtin/a.echo");
    Build();
    // Only b's recipe differs from before: 2 made earlier and 1 now.
    EXPECT_EQ(echoesMade, 3);
    EXPECT_EQ(ReadFile(folder / "out/builtin/b.txt"), "changed");
    EXPECT_FALSE(fs::exists(folder / "out/builtin/a.txt"));

    // The build must manage without its cache folder. The added file gives it a change to act on.
    fs::remove_all(folder / "cache");
    Write("raws/new.txt", "");
    EXPECT_EQ(Fault(), "no fault");
}

/// A build in which nothing changed takes the sources' sizes and times for their content when they are as the last
/// build saw them, long enough ago; any edit, added or removed file, or change to what the program registers builds.
TEST_F(ContentBuild, TrustsAGlanceAtSettledSourcesAndBuildsOnAnyChange)
{
    const Generator echoes(".echo", 1, Echo());
    const auto settle = [&] {
        // As if written a minute earlier: a change that recent might be followed by another with the same time.
        for (const auto& entry : fs::recursive_directory_iterator(folder / "assets")) {
            // Files already moved back are older than 10 seconds and are skipped, so a second call
            // keeps the times that the last build saw.
            if (entry.is_regular_file() && entry.last_write_time() > fs::file_time_type::clock::now() - 10s)
                fs::last_write_time(entry.path(), entry.last_write_time() - 1min);
        }
    };
    const auto built = [&](const std::string& path) { return ReadFile(folder / "out/builtin" / path); };
    Write("builtin/a.echo", "art/one");
    Write("art/one", "1");
    settle();
    EXPECT_TRUE(Build());
    EXPECT_FALSE(Build());

    // The glance alone decides: a file rewritten in place behind its back, with its size and time kept, is not read
    // again.
    const fs::path one = folder / "assets/art/one";
    const fs::file_time_type settled = fs::last_write_time(one);
    // The temporary stream closes at the end of this statement, so the write is finished before
    // the old time is put back.
    std::ofstream(one) << "2";
    fs::last_write_time(one, settled);
    EXPECT_FALSE(Build());
    EXPECT_EQ(built("a.txt"), "1");

    // A file changed just now may change again within the same tick of the file system's clock.
    std::ofstream(one) << "3";
    EXPECT_TRUE(Build());
    const fs::file_time_type justNow = fs::last_write_time(one);
    std::ofstream(one) << "5";
    fs::last_write_time(one, justNow);
    EXPECT_TRUE(Build()) << "edited again within a tick, to the same size";
    EXPECT_EQ(built("a.txt"), "5");
    settle();
    // Settling gave the file a new time, so the glance no longer matches, but the content is still
    // "5" and there is nothing to build.
    EXPECT_FALSE(Build());
    Write("art/one", "4");
    settle();
    EXPECT_TRUE(Build()) << "edited";
    EXPECT_EQ(built("a.txt"), "4");

    Write("builtin/b.echo", "art/one");
    settle();
    EXPECT_TRUE(Build()) << "added";
    EXPECT_EQ(built("b.txt"), "4");
    fs::remove(folder / "assets/builtin/b.echo");
    EXPECT_TRUE(Build()) << "removed";
    EXPECT_FALSE(fs::exists(folder / "out/builtin/b.txt"));

    EXPECT_FALSE(Build());
    // No source ends in .other; the registration alone must cause a build.
    const Generator others(".other", 1, Echo());
    EXPECT_TRUE(Build()) << "a generator registered";
}

TEST_F(ContentBuild, StampsADrawingOutForEachRow)
{
    Write("art/cast.rows", "id | colour | side\n1 | #FF0000 | left\n2 | #0000FF | right");
    Write("art/halves.part.svg", R"(<svg><part name="left"><rect width="2" height="2" fill="{fill}"/></part>
        <part name="right"><rect x="2" width="2" height="2" fill="{fill}"/></part></svg>)");
    // Row 1 meets the empty "if", so it gets no background and its right half stays clear. Row 2
    // takes the white background and a blue right half. The crop shows x from 2 to 4 at 8 by 8
    // pixels, so it is blue down to its bottom row.
    Write("art/card.svg", R"(<svg viewBox="0 0 4 2"><outputs><for rows="art/cast.rows">
          <output path="builtin/{id}.png"/><output path="builtin/{id}_crop.png" viewBox="2 0 2 2" size="8 8"/>
        </for></outputs>
        <if test="id == 1"/><else><rect width="4" height="2" fill="white"/></else>
        <include file="art/halves.part.svg#{side}" fill="{colour}"/></svg>)");
    Build();
    EXPECT_EQ(Built("1.png").At(0, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(Built("1.png").At(3, 0).a, 0);
    EXPECT_EQ(Built("2.png").At(0, 0), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(Built("2_crop.png").At(0, 7), (Pixel{0, 0, 255, 255}));
}

TEST_F(ContentBuild, NamesTheFileAndLineOfAFault)
{
    // The last case needs this row: its Id 7 goes into Stills/{0} and gives the Stills/7 that the
    // fault names.
    Write("masterdata/paths.table", "[ResourcePaths]\nKey | Path\nStill | Stills/{0}");
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"builtin/a.svg", "<svg viewBox='0 0 1 1'>\n<rect x='{nobody}'/></svg>",
         "builtin/a.svg:2: there is no variable"},
        {"art/a.svg", "<svg viewBox='0 0 1 1'/>", "art/a.svg: art/a.png is not under"},
        {"builtin/A.xml", "<Node>\n<Nonsense/></Node>", "A.xml:2"},
        {"bundles/A.scene", "<Node>\n\n<Image sprite='Lost'/></Node>", "A.scene:3"},
        {"a.table", "[Medal]\nId>@Still\n7", "a.table:3: the content lacks Stills/7"},
    };
    for (const auto& [path, text, fault] : cases) {
        Write(path, text);
        EXPECT_THAT(Fault(), testing::HasSubstr(fault));
        // A failed build must not pass for a finished one, so building again without an edit gives
        // the same fault.
        EXPECT_THAT(Fault(), testing::HasSubstr(fault)) << "the second time";
        // Left in place, this file's fault could hide that of the next case.
        fs::remove(folder / "assets" / path);
    }
}

/// A component of the tests alone.
struct Stagehand : Component {};
REGISTER_TEST_COMPONENT(Stagehand);

TEST_F(ContentBuild, TakesNoComponentOfTheTestsForOneOfTheGames)
{
    Write("builtin/Screen.xml", "<Node><Stagehand/></Node>");
    EXPECT_THAT(Fault(), testing::HasSubstr("Screen.xml: the game has no component Stagehand"));
    // Without the list of the tests' components the same layout builds, which shows that the list
    // alone caused the fault above.
    EXPECT_EQ(BuildContent(folder / "assets", folder / "out", folder / "cache") ? "built" : "", "built")
        << "the layout is sound but for its component";

    // The tests' program builds the game's content, so each of their components must be known as theirs.
    const std::string plainRegistration = std::string("REGISTER_") + "COMPONENT(";
    // The text sought is joined from two pieces because this file is searched too and would
    // otherwise match itself.
    for (const auto& entry : fs::recursive_directory_iterator(SourceDirectory() / "tests")) {
        if (entry.path().extension() == ".cpp")
            EXPECT_THAT(ReadFile(entry.path()), testing::Not(testing::HasSubstr(plainRegistration)))
                << entry.path() << " should register its components with REGISTER_TEST_COMPONENT";
    }
}

TEST_F(ContentBuild, ChecksALayoutAgainWhenWhatItUsesChanges)
{
    Write("builtin/Screen.xml", "<Node><Widget title='x'/></Node>");
    Write("builtin/Widget.xml", "<Node><params title=''/></Node>");
    Build();
    // Screen.xml stays as it was, but the title it passes is no longer a parameter of Widget, so
    // the fault must appear at the line that uses it.
    Write("builtin/Widget.xml", "<Node/>");
    EXPECT_THAT(Fault(), testing::HasSubstr("Screen.xml:1"));
}

TEST_F(ContentBuild, ListsAsMissingOnlyTheViewsThatNoBuildHas)
{
    const ProductCache cache(folder / "cache");
    const auto listed = [&](const std::set<std::string>& leftOut) {
        Products products{{"builtin/common/NotAvailableScreen.xml", ""}};
        StandInForMissingViews(cache, products, leftOut, folder / "missing_views.txt");
        EXPECT_TRUE(products.contains("builtin/not_available/TownBonusShopLayer.xml")) << "every view has a layout";
        return Split(ReadFile(folder / "missing_views.txt"), '\n', SplitOptions::RemoveEmptyEntries);
    };
    EXPECT_THAT(listed({}), testing::Contains("TownBonusShop"));
    // Such as the developer tools' screens, in a build that leaves them out.
    const std::vector<std::string> withOneLeftOut = listed({"TownBonusShopLayer"});
    // A view left out on purpose still gets its layout, as the lambda checks, but is not reported
    // as missing.
    EXPECT_THAT(withOneLeftOut, testing::Not(testing::Contains("TownBonusShop")));
    EXPECT_THAT(withOneLeftOut, testing::Contains("TownShopTop"));
}

TEST(DrawingExpression, Evaluates)
{
    const Scope scope{nullptr, {{"n", "3"}, {"hair", "long"}}};
    // With n = 3, 1 + 3 * 2 - 1 is 6. The remainder takes no minus sign: -4 % 3 is 2, where C++
    // gives -1. The choices of pick count from 1 and wrap round, so 4 among three gives 'a'.
    // Angles are in degrees, and a weight of 1 in mix gives the second colour.
    for (const auto& [text, value] : std::map<std::string, std::string>{
             {"x{1 + n * 2 - 1}y{n / 2}", "x6y1.5"},
             {"{-(n + 1) % 3}", "2"},
             {"{hair == 'long' and !(n < 3)}", "1"},
             {"{pick(n + 1, 'a', 'b', 'c')}{pad(n, 3)}", "a003"},
             {"{mix(#000, #FF0000, 1)} {10 * cos(90)}", "#FF0000 0"},
         })
        EXPECT_EQ(Expression::Substitute(text, scope), value);
}

} // namespace
} // namespace Orvel
