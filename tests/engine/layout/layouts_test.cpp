#include "engine/layout/layouts.h"

#include "base/colour.h"
#include "base/containers/collections.h"
#include "base/io/files.h"
#include "base/text/text.h"
#include "engine/layout/layout_tree.h"
#include "engine/layout/markup.h"
#include "engine/reactive/event.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "tests/support/directories.h"
#include "tests/support/engine_test.h"
#include "tests/support/test_components.h"

#include <gmock/gmock.h>
#include <sanitizer/allocator_interface.h>

namespace Orvel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

NAMED_ENUM(Tempo, Slow, VeryFast);

struct Verse {
    int bars = 0;
    std::vector<std::string> words;
    OptionalHandle<EngineObject> singer;
    FIELDS(bars, words, singer)
};

struct Songbook : Component {
    int64_t serial = 0;
    Tempo tempo{};
    Vector2 origin{0};
    Color tint;
    std::optional<float> gain;
    std::vector<Verse> verses;
    Ref<Verse> chorus;
    FIELDS(serial, tempo, origin, tint, gain, verses, chorus)
};

struct Chorister : Component {
    void OnWake() override { onWoken.Invoke(); }

    std::string part;
    Event<> onWoken;
    FIELDS(part, onWoken)
};

struct Choirmaster : Component {
    void Greet(const std::string& name) { greeted.push_back(name); }

    Handle<Chorister> soloist;
    OptionalHandle<Chorister> understudy;
    std::vector<Handle<Chorister>> voices;
    FIELDS(soloist, understudy, voices)

    std::vector<std::string> greeted;
};

REGISTER_TEST_COMPONENT(Songbook);
REGISTER_TEST_COMPONENT(Chorister);
REGISTER_TEST_COMPONENT(Choirmaster);
REGISTER_METHOD(Choirmaster, Greet);

struct LayoutFiles : EngineTest {
    void Write(const std::map<std::string, std::string>& files)
    {
        for (const auto& [name, text] : files)
            ReplaceFile(directory / (name + ".xml"), text);
        Resources::SetDirectory(directory.Path());
    }

    TemporaryDirectory directory;
};

TEST_F(LayoutFiles, FieldsOfEveryKindComeFromAttributesElementsDataFilesAndTheTheme)
{
    Write({{"Theme",
            R"(<Theme><values rose="#ff0000"/><style name="ballad" tempo="slow" serial="1" gain="0.5"/></Theme>)"},
           {"Refrain", R"(<Verse bars="8" words="la la"/>)"},
           {"Song", R"(<Songbook style="ballad" serial="9007199254740993" tempo="very-fast" origin="1 -2"
                                 tint="$rose/0.25" chorus="@Refrain">
                         <verses bars="4" words="a b, c" singer="lead"/>
                         <verses><words value="d"/></verses>
                         <Node id="lead"/>
                       </Songbook>)"}});

    const auto book = Layouts::Create("Song")->GetComponent<Songbook>();
    EXPECT_EQ(book->serial, 9'007'199'254'740'993);
    EXPECT_EQ(book->tempo, Tempo::VeryFast);
    EXPECT_EQ(book->origin, Vector2(1, -2));
    EXPECT_EQ(book->tint, Color(1, 0, 0, 0.25f));
    EXPECT_EQ(book->gain, 0.5f);
    EXPECT_EQ(book->chorus->bars, 8);
    EXPECT_THAT(book->verses.at(0).words, ElementsAre("a b", "c"));
    EXPECT_EQ(book->verses.at(0).singer->GetTransform()->Parent(), book->GetTransform());
    EXPECT_THAT(book->verses.at(1).words, ElementsAre("d"));
}

TEST_F(LayoutFiles, AFileIsParsedOnceForEveryLaunchOfAProcessUntilItChanges)
{
    Write({{"Song", R"(<Songbook serial="1"/>)"}});
    const Ref<const Markup> first = Resources::Source().FindLayout("Song");
    Engine::Shutdown();
    Resources::SetDirectory(directory.Path());
    EXPECT_EQ(Resources::Source().FindLayout("Song"), first);

    Engine::Shutdown();
    Write({{"Song", R"(<Songbook serial="2"/>)"}});
    EXPECT_NE(Resources::Source().FindLayout("Song"), first);
    EXPECT_EQ(Layouts::Create("Song")->GetComponent<Songbook>()->serial, 2);
}

/// A long session reads most of the game's layout files: only the most recently asked for stay parsed, within their
/// bound, while a markup that something still holds is found again as it is.
TEST_F(LayoutFiles, OnlyTheMostRecentlyReadFilesStayParsedWithinTheirBound)
{
    // Each verse is a few hundred bytes parsed, so a book is a sixth of the bound or more.
    const auto book = [](int serial) {
        std::string verses;
        for (int verse = 0; verse < 2000; ++verse)
            verses += fmt::format(R"(<verses bars="{}" words="la, la, la"/>)", verse);
        return fmt::format(R"(<Songbook serial="{}">{}</Songbook>)", serial, verses);
    };
    std::map<std::string, std::string> files;
    for (int serial = 1; serial <= 12; ++serial)
        files.emplace(fmt::format("Book{}", serial), book(serial));
    Write(files);

    const Ref<const Markup> held = Resources::Source().FindLayout("Book1");
    for (int serial = 2; serial <= 12; ++serial) {
        ASSERT_TRUE(Resources::Source().FindLayout(fmt::format("Book{}", serial)));
        const Resources::ParsedHoldings parsed = Resources::ParsedHeld();
        EXPECT_TRUE(parsed.files == 1 || parsed.bytes <= Resources::MaxParsedBytes) << serial;
    }
    const Resources::ParsedHoldings parsed = Resources::ParsedHeld();
    EXPECT_LT(parsed.files, 12);
    EXPECT_GT(parsed.bytes, Resources::MaxParsedBytes / 2);

    // The first was let go of by the cache but not by its holder; the second by both, and is read again as written.
    EXPECT_EQ(Resources::Source().FindLayout("Book1"), held);
    EXPECT_EQ(Layouts::Create("Book2")->GetComponent<Songbook>()->serial, 2);
    EXPECT_EQ(Layouts::Create("Book2")->GetComponent<Songbook>()->verses.size(), 2000u);
}

/// A layout's expansion is kept for the process, and a launch makes objects of its own from it.
/// A launch takes the last walk of the directory while no folder in it has changed since. The folders here are dated
/// back after each change, as a built content's are by the time a client starts, or each walk would be too recent to
/// keep; each change is then made to one folder alone.
TEST_F(LayoutFiles, ALaunchFindsTheLayoutsAddedMovedAndRemovedSinceTheLastWalk)
{
    const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1);
    const auto launch = [&] {
        Engine::Shutdown();
        Resources::SetDirectory(directory.Path());
    };
    const auto launchWhenSettled = [&] {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(directory.Path())) {
            if (entry.is_directory())
                std::filesystem::last_write_time(entry.path(), longAgo);
        }
        std::filesystem::last_write_time(directory.Path(), longAgo);
        launch();
    };
    std::filesystem::create_directories(directory / "choir/loft");
    Write({{"Song", R"(<Songbook serial="1"/>)"}, {"choir/Voice", R"(<Chorister part="alto"/>)"}});
    launchWhenSettled();

    ReplaceFile(directory / "choir/loft/Bench.xml", "<Node/>");
    launch();
    EXPECT_TRUE(Resources::Source().FindLayout("Bench"));
    launchWhenSettled();

    std::filesystem::rename(directory / "choir/Voice.xml", directory / "choir/loft/Voice.xml");
    launch();
    EXPECT_EQ(Layouts::Create("Voice")->GetComponent<Chorister>()->part, "alto");
    launchWhenSettled();

    std::filesystem::remove(directory / "Song.xml");
    launch();
    EXPECT_FALSE(Resources::Source().FindLayout("Song"));
    EXPECT_THAT(Resources::LayoutNames(), ElementsAre("Bench", "Voice"));
}

TEST_F(LayoutFiles, ALayoutBuiltAgainIsAsWrittenWhateverWasDoneToTheLastAndFollowsEachFileItReads)
{
    Write({{"Theme", R"(<Theme><values part="alto"/></Theme>)"},
           {"Voice", R"(<Chorister part="$part"/>)"},
           {"Choir", R"(<Choirmaster renderLayer="3">
                          <Voice id="soloist"/>
                          <Node id="bench" active="false"><add script="Chorister" enabled="false" part="rest"/></Node>
                          <Chorister id="voices" repeat="2" part="row {i}"/>
                        </Choirmaster>)"}});
    const auto asWritten = [](std::string_view part) {
        const Handle<EngineObject> choir = Layouts::Build("Choir");
        const auto master = choir->GetComponent<Choirmaster>();
        EXPECT_EQ(choir->Name(), "Choir");
        EXPECT_EQ(choir->RenderLayer(), 3);
        EXPECT_EQ(master->soloist->part, part);
        EXPECT_EQ(master->soloist->GetTransform()->Parent(), choir->GetTransform());
        EXPECT_THAT(Select(master->voices, &Chorister::part), ElementsAre("row 1", "row 2"));
        const Handle<Transform> bench = choir->GetTransform()->Find("bench");
        EXPECT_FALSE(bench->IsActiveSelf());
        EXPECT_FALSE(bench->GetComponent<Chorister>()->IsEnabled());
        EXPECT_EQ(bench->GetComponent<Chorister>()->part, "rest");
        return master;
    };

    // What one build's objects go through, as a case might put a resident view through it.
    const Handle<Choirmaster> first = asWritten("alto");
    first->soloist->part = "bass";
    first->voices.pop_back();
    first->GetObject()->SetName("Renamed");
    first->GetTransform()->Find("bench")->GetObject()->SetActive(true);
    asWritten("alto");
    Engine::Shutdown();
    Write({});
    asWritten("alto");

    // An included file, and the theme, changed as much as the layout's own.
    Write({{"Voice", R"(<Chorister part="$part solo"/>)"}});
    asWritten("alto solo");
    Engine::Shutdown();
    Write({{"Theme", R"(<Theme><values part="tenor"/></Theme>)"}});
    asWritten("tenor solo");
    Write({{"Choir", R"(<Choirmaster><Chorister id="soloist" part="new"/></Choirmaster>)"}});
    EXPECT_EQ(Layouts::Build("Choir")->GetComponent<Choirmaster>()->soloist->part, "new");
}

/// A long session opens most of the game's screens: only the most recently built stay expanded, together within the
/// bound in bytes, and one that was forgotten is expanded again as written.
TEST_F(LayoutFiles, OnlyTheMostRecentlyBuiltExpansionsAreKeptWithinTheirBound)
{
    // A shelf holds a thousand books, each a node, its component and five fields.
    const auto shelves = [](size_t count) {
        return fmt::format(R"(<Node><Node repeat="{}"><Songbook repeat="1000" serial="7" tempo="slow" origin="1 2"
                                                               tint="#ff0000" gain="1"/></Node></Node>)",
                           count);
    };
    const auto build = [&](std::string_view name) {
        const Handle<EngineObject> root = Layouts::Build(name);
        const auto books = root->GetComponentsInChildren<Songbook>(Inactive::Include);
        EXPECT_FALSE(books.empty());
        EXPECT_TRUE(All(books, [](const Handle<Songbook>& book) { return book->serial == 7; })) << name;
        DestroyImmediate(root);
        const Layouts::Holdings held = Layouts::Held();
        EXPECT_TRUE(held.expansions == 1 || held.expandedBytes <= Layouts::MaxKeptBytes) << name;
        return std::pair(held.expansions, held.expandedBytes);
    };
    Write({{"Shelf", shelves(1)}});
    const size_t before = Layouts::Held().expandedBytes;
    const size_t shelf = build("Shelf").second - before;
    ASSERT_GT(shelf, 100'000u);
    const auto filling = [&](size_t tenths) { return shelves(Layouts::MaxKeptBytes * tenths / 10 / shelf + 1); };
    Write({{"Flood", filling(10)}, {"A", filling(3)}, {"B", filling(3)}, {"C", filling(4)}});

    // The newest stays however large it is, alone.
    const auto [alone, flood] = build("Flood");
    EXPECT_EQ(alone, 1);
    EXPECT_GT(flood, Layouts::MaxKeptBytes);
    const size_t a = build("A").second;
    const size_t b = build("B").second - a;
    EXPECT_EQ(build("A"), std::pair(2, a + b));
    // Of the three, B was built longest ago.
    const auto [twoOf, withC] = build("C");
    EXPECT_EQ(twoOf, 2);
    EXPECT_EQ(build("B"), std::pair(2, withC - a + b));
}

// The bound holds what the kept expansions truly take: a count of their vectors alone, without the element that each
// field keeps and what the heap takes for each block, read a third of it, and the bound held three times its bytes.
TEST_F(LayoutFiles, AKeptExpansionCountsWhatItHoldsOnTheHeap)
{
    Write({{"Shelf", R"(<Node><Node repeat="2"><Songbook repeat="1000" serial="7" tempo="slow" origin="1 2"
                                                          tint="#ff0000" gain="1"/></Node></Node>)"}});
    const Ref<const Markup> root = Resources::Source().FindLayout("Shelf");
    const auto allocated = [] { return static_cast<double>(__sanitizer_get_current_allocated_bytes()); };
    std::optional<ExpandedLayout> kept;
    {
        LayoutTree tree;
        ExpandLayout(*root, "Shelf", Resources::Source(), tree);
        kept.emplace(tree);
        DestroyImmediate(tree.nodes.front().object);
    }
    const double counted = static_cast<double>(kept->HeapBytes());
    // What it holds is what goes with it.
    const double withIt = allocated();
    kept.reset();
    const double held = withIt - allocated();
    ASSERT_GT(held, 500'000);
    // The sanitiser counts what was asked for, without what the heap adds to each block.
    EXPECT_GT(counted, held * 0.9);
    EXPECT_LT(counted, held * 1.4);
}

// A kept expansion keeps the files that it read, which the parsed files may have let go of: they count in its bound,
// once however many expansions read them.
TEST_F(LayoutFiles, AKeptExpansionCountsTheFilesThatItReadOnce)
{
    const std::string notes(200'000, 'a');
    Write({{"Stand", fmt::format(R"(<Chorister><params notes="{}"/></Chorister>)", notes)},
           {"Left", "<Node><Stand/></Node>"},
           {"Right", "<Node><Stand/></Node>"}});
    const size_t before = Layouts::Held().expandedBytes;
    DestroyImmediate(Layouts::Build("Left"));
    const size_t left = Layouts::Held().expandedBytes - before;
    EXPECT_GT(left, notes.size());
    DestroyImmediate(Layouts::Build("Right"));
    EXPECT_LT(Layouts::Held().expandedBytes - before, left + notes.size() / 2);
}

#if __has_feature(address_sanitizer)
// A kept expansion lives on while the screens that were built with it come and go. Its names, texts and lists lie in a
// few blocks, and what it makes again from them is what was expanded: each node's name and ids, and each field's text.
TEST_F(LayoutFiles, AKeptExpansionHoldsItsNamesTextsAndListsInAFewBlocks)
{
    Write({{"Stalls", R"(<Node><Node id="stalls"><Chorister id="chorister_in_the_stalls_{i}" repeat="500"
                                                            part="the part sung in row {i}"/></Node></Node>)"}});
    static thread_local bool counting = false;
    static thread_local int blocks = 0;
    ASSERT_TRUE(__sanitizer_install_malloc_and_free_hooks([](const volatile void*, size_t) { blocks += counting; },
                                                          [](const volatile void*) { blocks -= counting; }));
    std::optional<ExpandedLayout> kept;
    {
        LayoutTree tree;
        ExpandLayout(*Resources::Source().FindLayout("Stalls"), "Stalls", Resources::Source(), tree);
        counting = true;
        kept.emplace(tree);
        counting = false;
        DestroyImmediate(tree.nodes.front().object);
    }
    // One for the text and one for each list; a block for each long name and text and each id's list came to 2,500.
    EXPECT_LE(blocks, 8);

    LayoutTree made;
    kept->MakeInto(made);
    BindLayout(made, Resources::Source());
    const auto choristers = made.nodes.front().object->GetComponentsInChildren<Chorister>(Inactive::Include);
    ASSERT_EQ(choristers.size(), 500u);
    for (size_t i = 0; i < choristers.size(); ++i) {
        const std::string name = fmt::format("chorister_in_the_stalls_{}", i + 1);
        ASSERT_EQ(choristers[i]->GetObject()->Name(), name);
        ASSERT_EQ(choristers[i]->part, fmt::format("the part sung in row {}", i + 1));
        ASSERT_THAT(made.scopes.front().Find(name), ElementsAre(&made.nodes[i + 2])) << name;
    }
    DestroyImmediate(made.nodes.front().object);
}
// A long session opens and leaves most of the game's screens, again and again: what the layouts keep for it, the
// expansions with the files that they read and the files parsed beside them, stays within five megabytes, the launch's
// layouts and a few screens'. Kept to their earlier bounds they came to nearly six.
TEST_F(LayoutFiles, ScreensOpenedAndLeftManyTimesLeaveAtMostFiveMegabytesOfLayouts)
{
    // Each screen is some 280 KB expanded with the file of its own that it reads, 200 KB parsed.
    std::map<std::string, std::string> files;
    for (int screen = 1; screen <= 24; ++screen) {
        files.emplace(fmt::format("Notes{}", screen),
                      fmt::format(R"(<Chorister><params notes="{}"/></Chorister>)", std::string(200'000, 'a')));
        files.emplace(fmt::format("Screen{}", screen),
                      fmt::format(R"(<Node><Notes{}/><Node repeat="2"><Songbook repeat="100" serial="{}" tempo="slow"
                                       origin="1 2" tint="#ff0000" gain="1"/></Node></Node>)",
                                  screen, screen));
    }
    Write(files);
    // The heap without what the layouts kept before, which the screens take the place of.
    const auto allocated = [] { return static_cast<double>(__sanitizer_get_current_allocated_bytes()); };
    const Layouts::Holdings earlier = Layouts::Held();
    const double without = allocated() - static_cast<double>(earlier.expandedBytes + earlier.parsedBytes);
    for (int round = 0; round < 3; ++round) {
        for (int screen = 1; screen <= 24; ++screen) {
            const Handle<EngineObject> root = Layouts::Build(fmt::format("Screen{}", screen));
            ASSERT_EQ(root->GetComponentsInChildren<Songbook>(Inactive::Include).at(0)->serial, screen);
            DestroyImmediate(root);
            Step();
        }
    }
    EXPECT_LT((allocated() - without) / 1048576, 5.0);
}

#endif

// A repeated or included element sets the same fields in every copy, and a busy screen has some twenty thousand fields
// from a few hundred elements: what each field keeps of its element, for a record or to name it in a fault, is made
// once for each element that differs.
TEST_F(LayoutFiles, TheFieldsThatOneElementSetsShareWhatTheyKeepOfIt)
{
    Write({{"Shelf", R"(<Node><Node repeat="2"><Songbook repeat="1000" serial="7" tempo="slow" origin="1 2"
                          tint="#ff0000" gain="1"><verses bars="4" words="la, la"/><verses bars="{i}"/></Songbook>
                        </Node></Node>)"},
           {"Bad", "<Node><Node repeat='3'>\n<Songbook serial='{i}' tempo='slow'\n gain='loud'/></Node></Node>"}});
    const auto allocated = [] { return __sanitizer_get_current_allocated_bytes(); };
    const size_t before = allocated();
    std::optional<ExpandedLayout> kept;
    {
        LayoutTree tree;
        ExpandLayout(*Resources::Source().FindLayout("Shelf"), "Shelf", Resources::Source(), tree);
        kept.emplace(tree);
        DestroyImmediate(tree.nodes.front().object);
    }
    // A book's node, its component and its seven fields take some 1,700 bytes; a copy of the element for each field
    // took 1,200 more.
    EXPECT_LT(static_cast<double>(allocated() - before) / 2000, 2000);

    LayoutTree tree;
    kept->MakeInto(tree);
    BindLayout(tree, Resources::Source());
    const auto books = tree.nodes.front().object->GetComponentsInChildren<Songbook>(Inactive::Include);
    ASSERT_EQ(books.size(), 2000u);
    for (size_t i = 0; i < books.size(); ++i) {
        const Songbook& book = *books[i];
        ASSERT_EQ(book.serial, 7);
        ASSERT_EQ(book.tint, Color(1, 0, 0, 1));
        ASSERT_EQ(book.verses.size(), 2u);
        EXPECT_THAT(book.verses[0].words, ElementsAre("la", "la"));
        // Elements that differ by a parameter each keep their own.
        ASSERT_EQ(book.verses[1].bars, static_cast<int>(i % 1000) + 1) << i;
    }
    DestroyImmediate(tree.nodes.front().object);
    EXPECT_THAT([] { Layouts::Build("Bad"); }, ThrowsMessage<LayoutError>(HasSubstr("Bad.xml:2: gain")));
}

TEST_F(LayoutFiles, AnIncludeHasItsOwnIdsAndTakesParametersOverridesAndChildren)
{
    Write({{"Choir", R"(<Choirmaster slot="stalls">
                          <params lead="alto" extra=""/>
                          <Chorister id="soloist" part="{lead}"/>
                          <Chorister id="understudy" if="{extra}"/>
                          <Node id="stalls"><Chorister id="voices" repeat="3" part="row {i}"/></Node>
                        </Choirmaster>)"},
           {"Concert", R"(<Node script="Choirmaster" soloist="second.soloist">
                            <Choir id="first" extra="true"><Node id="guest"/></Choir>
                            <Choir id="second" lead="tenor"><set id="voices" part="bass"/></Choir>
                          </Node>)"}});

    const auto masters = Layouts::Create("Concert")->GetComponentsInChildren<Choirmaster>();
    const auto parts = [](const Handle<Choirmaster>& master) { return Select(master->voices, &Chorister::part); };
    EXPECT_EQ(masters.at(0)->soloist, masters.at(2)->soloist);
    EXPECT_THAT(parts(masters[0]), ElementsAre());
    EXPECT_EQ(masters[1]->soloist->part, "alto");
    EXPECT_TRUE(masters[1]->understudy);
    EXPECT_TRUE(masters[1]->GetTransform()->Find("stalls/guest"));
    EXPECT_THAT(parts(masters[1]), ElementsAre("row 1", "row 2", "row 3"));
    EXPECT_EQ(masters[2]->soloist->part, "tenor");
    EXPECT_FALSE(masters[2]->understudy);
    EXPECT_THAT(parts(masters[2]), ElementsAre("bass", "bass", "bass"));
}

TEST_F(LayoutFiles, AnEventRaisedInWakingReachesItsOwnCopyInASceneAndInAClone)
{
    Write({{"Choir", R"xml(<Choirmaster id="top">
                             <Chorister id="soloist" onWoken="Greet(Aoi); top.Greet(Rin)"/>
                           </Choirmaster>)xml"}});
    Layouts::ServeScenes();
    Scenes::LoadAsync("Choir");
    Step(3);
    Layouts::Create("Choir");

    const auto masters = FindComponents<Choirmaster>();
    ASSERT_EQ(masters.size(), 2u);
    for (const Handle<Choirmaster>& master : masters)
        EXPECT_THAT(master->greeted, ElementsAre("Aoi", "Rin"));
}

TEST_F(LayoutFiles, AMeshIsAStockShapeAndAQuadMayHaveASize)
{
    const std::pair<const char*, Vector3> cases[] = {
        {"Quad 8 4.5", {4, 2.25f, 0}}, {"Quad", {0.5f, 0.5f, 0}}, {"Cube", Vector3(0.5f)}};
    for (const auto& [shape, extents] : cases) {
        const std::string name = Replace(shape, " ", "_");
        Write({{name, fmt::format(R"(<Object script="MeshRenderer" mesh="{}"/>)", shape)}});
        EXPECT_EQ(Layouts::Create(name)->GetComponent<MeshRenderer>()->mesh->bounds.extents, extents) << shape;
    }
}

TEST_F(LayoutFiles, AFaultIsAnErrorWithItsFileAndLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"<Node>\n<Trombone/></Node>", "Bad.xml:2: there is no component or layout Trombone"},
        {"<Node>\n\n<Chorister pitch='3'/></Node>", "Bad.xml:3: no component here has a field \"pitch\""},
        {"<Choirmaster soloist='nobody'/>", "Bad.xml:1: soloist: no node has the id \"nobody\""},
        {"<Node>\n<Choirmaster/></Node>", "Bad.xml:2: soloist: no node has this id, which Choirmaster needs"},
        {"<Choirmaster><Node id='soloist'/></Choirmaster>", "the node \"soloist\" has no Chorister"},
        {"<Choirmaster><Chorister id='soloist' repeat='2'/></Choirmaster>", "several have that id"},
        {"<Songbook tempo='brisk'/>", "tempo: \"brisk\" is not one of Slow VeryFast"},
        {"<Songbook tint='$teal'/>", "tint: the theme has no $teal"},
        {"<Songbook>\n<verses beats='2'/></Songbook>", "Bad.xml:2: Verse has no field \"beats\""},
        {"<Node w='wide'/>", "w: \"wide\" is not a number"},
        {"<Object renderLayer='2048'/>", "renderLayer: There is no render layer 2048"},
        {"<Object script='MeshRenderer' mesh='Quad 8'/>", "mesh: \"Quad 8\" is not Quad, Quad with a width"},
        {"<Chorister onWoken='Bow'/>", "registered method Bow"},
        {"<Node><set id='inner'/></Node>", "no node has the id \"inner\""},
        {"<Node><Other/></Node>", "Other.xml:2: the layout Bad includes itself"},
        {"<Choirmaster soloist='@Bad'/>", "Bad.xml:1: Bad refers to itself"},
        {"<Node>\n<Node></Object>", "Bad.xml:2: Start-end tags mismatch"},
    };
    for (const auto& [xml, message] : cases) {
        Write({{"Bad", xml}, {"Other", "<Node>\n<Bad/></Node>"}});
        EXPECT_THAT([] { Layouts::Build("Bad"); }, ThrowsMessage<LayoutError>(HasSubstr(message)));
    }
}

/// A layout may come in a download, so each way that it multiplies has a bound, met with an error at its file and line.
TEST_F(LayoutFiles, ANameThatTheFileSystemRefusesIsNoFile)
{
    Write({});
    const std::string name(300, 'n');
    EXPECT_FALSE(Resources::Source().FindFile(name + ".png"));
    EXPECT_FALSE(Resources::Source().FindTexture(name)) << "a sprite of a layout names its texture so";
}

TEST_F(LayoutFiles, ExpansionStopsAtEachLimitWithAnError)
{
    const auto builds = [&](const std::map<std::string, std::string>& files, const char* root = "Bad") {
        Write(files);
        Layouts::Build(root);
    };
    const auto fails = [&](const std::map<std::string, std::string>& files, const std::string& message) {
        EXPECT_THAT([&] { builds(files); }, ThrowsMessage<LayoutError>(HasSubstr(message))) << message;
    };

    const auto repeat = [](const std::string& text, int times) {
        std::string result;
        for (int i = 0; i < times; ++i)
            result += text;
        return result;
    };

    // A parameter's value is not searched for more parameters, so ten that name each other ten times stay short.
    std::string tens = "<Node>\n<params";
    for (char name = 'a'; name < 'j'; ++name)
        tens += fmt::format(" {}=\"{}\"", name, repeat(fmt::format("{{{}}}", char(name + 1)), 10));
    tens += " j=\"0123456789\"/>\n<Chorister part=\"{a}\"/></Node>";
    builds({{"Bad", tens}});
    EXPECT_EQ(Layouts::Create("Bad")->GetComponentInChildren<Chorister>()->part, repeat("{b}", 10));

    // One value: 65536 bytes, and one more.
    const auto filled = [](size_t length) {
        return fmt::format("<Node><params a=\"{}\"/>\n<Chorister part=\"{{a}}x\"/></Node>",
                           std::string(length - 1, 'a'));
    };
    builds({{"Bad", filled(65536)}});
    fails({{"Bad", filled(65537)}}, "Bad.xml:2: part: the value grows past 65536 bytes");
    // Doubled as it is passed on, through layouts that each have one parameter.
    std::map<std::string, std::string> doubling{{"Bad", "<Node><Double0 v=\"x\"/></Node>"}};
    for (int level = 0; level < 20; ++level)
        doubling[fmt::format("Double{}", level)] =
            fmt::format("<Node><params v=\"\"/>\n<Double{} v=\"{{v}}{{v}}\"/></Node>", level + 1);
    doubling["Double20"] = R"(<Chorister part="{v}"><params v=""/></Chorister>)";
    fails(doubling, ":2: v: the value grows past 65536 bytes");

    // Copies: 1000, and one more; a float too large for any counter; and repeats that nest past the bound on nodes.
    builds({{"Bad", R"(<Node><Node repeat="1000"/></Node>)"}});
    fails({{"Bad", "<Node>\n<Node repeat=\"1001\"/></Node>"}}, "Bad.xml:2: repeat: more than 1000 copies");
    fails({{"Bad", "<Node>\n<Node repeat=\"1e30\"/></Node>"}}, "Bad.xml:2: repeat: more than 1000 copies");
    builds({{"Bad", R"(<Node><Node repeat="999"><Node repeat="49"/></Node><Node repeat="49"/></Node>)"}});
    fails({{"Bad", "<Node>\n<Node repeat=\"1000\">\n<Node repeat=\"49\"/></Node></Node>"}},
          "Bad.xml:3: the layout makes more than 50000 nodes");
    fails({{"Bad", R"(<Node><Node repeat="2000"><Node repeat="2000"/></Node></Node>)"}}, "more than 1000 copies");

    // Elements within elements of one file: the root and 64 more, and one more.
    const auto deep = [](int depth) {
        std::string xml = "<Node>";
        for (int i = 0; i < depth; ++i)
            xml += "\n<Node>";
        for (int i = 0; i < depth; ++i)
            xml += "</Node>";
        return xml + "</Node>";
    };
    builds({{"Bad", deep(64)}});
    fails({{"Bad", deep(65)}}, "Bad.xml:66: the elements are nested too deep");

    // Layouts within layouts: 32 deep, and one more.
    std::map<std::string, std::string> nested{{"Deep32", "<Node/>"}};
    for (int level = 1; level < 32; ++level)
        nested[fmt::format("Deep{}", level)] = fmt::format("<Node>\n<Deep{}/></Node>", level + 1);
    nested["Bad"] = "<Node>\n<Deep1/></Node>";
    builds(nested, "Deep1");
    fails(nested, "Deep31.xml:2: layouts are included more than 32 deep");

    // All that filling in produces for one layout: 16 MiB, and one more byte.
    const auto heavy = [](size_t nameLength) {
        return fmt::format("<Node name=\"{}\"><params a=\"{}\"/>\n<Chorister repeat=\"255\" part=\"{{a}}\"/></Node>",
                           std::string(nameLength, 'n'), std::string(65277, 'a'));
    };
    builds({{"Bad", heavy(259)}});
    fails({{"Bad", heavy(260)}}, "Bad.xml:2: the layout's values grow past 16777216 bytes in all");

    // The theme's values may name others too.
    fails(
        {{"Theme", R"(<Theme><values a=")" + std::string(32769, 'a') + R"(" b="$a$a"/></Theme>)"}, {"Bad", "<Node/>"}},
        "Theme.xml:1: b: the value grows past 65536 bytes");
}

} // namespace
} // namespace Orvel
