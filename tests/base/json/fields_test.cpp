#include "base/json/fields.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using testing::ElementsAre;

NAMED_ENUM(Colour, none = 99, red = 1, green, default_, wide = 1 << 4, mixed = red | wide, low = -2, hex = 0x20, );

struct Song {
    std::string title;
    int timesRead = 0;
    FIELDS(title)

    void OnAfterDeserialize() { ++timesRead; }
};

class Act {
    int64_t friend_ = 7;
    FIELDS(friend_)
};

struct Concert : Song, Act {
    std::vector<Ref<Song>> songs;
    std::optional<Colour> colour;
    Ref<Song> encore;
    FIELDS_WITH_BASE(Act, songs, colour, encore)
};

TEST(Enum, NamesGoBothWaysAndUnnamedValuesSurvive)
{
    for (const auto& [value, name] : {std::pair{Colour::none, "none"},
                                      {Colour::green, "green"},
                                      {Colour::default_, "default"},
                                      {Colour::mixed, "mixed"},
                                      {Colour::low, "low"},
                                      {Colour::hex, "hex"},
                                      {Colour(55), "55"}}) {
        EXPECT_EQ(fmt::format("{}", value), name);
        EXPECT_EQ(ParseEnum<Colour>(name), value);
    }
    EXPECT_FALSE(ParseEnum<Colour>("Green"));
    EXPECT_EQ(ParseEnum<Colour>("Green", true), Colour::green);
    EXPECT_FALSE(IsDefined(Colour(55)));
}

enum class OnlyDeclared : int32_t;
enum class Unnamed : int32_t { first };
enum class Narrow : uint8_t { first };

// An enumeration field is described with its names in every unit, or the unit does not compile.
static_assert(Detail::NamesInSight<Colour> && Detail::NamesInSight<int>);
static_assert(!Detail::NamesInSight<OnlyDeclared>, "seen only declared, its names are elsewhere");
static_assert(!Detail::NamesInSight<Unnamed>, "one that a record holds is a NAMED_ENUM");
static_assert(Detail::NamesInSight<Narrow>, "one of another width is an opaque leaf, whose names nothing reads");

TEST(Fields, BaseFieldsComeFirstUnderTheirWireNames)
{
    const Concert concert;
    std::vector<std::string_view> names;
    for (const Field& field : FieldsOf(concert))
        names.push_back(field.name);
    EXPECT_THAT(names, ElementsAre("friend", "songs", "colour", "encore"));
    EXPECT_EQ(*static_cast<const int64_t*>(FieldsOf(concert)[0].In(&concert)), 7);
}

TEST(Fields, CloneIsDeepDropsCachesAndRunsNoHook)
{
    Concert concert;
    concert.songs = {New<Song>(Song{"Prism", 3}), nullptr};
    concert.colour = Colour::green;

    const Ref<Concert> copy = Clone(concert);
    concert.songs[0]->title = "Changed";

    EXPECT_EQ(copy->songs[0]->title, "Prism");
    EXPECT_EQ(copy->songs[0]->timesRead, 0);
    EXPECT_FALSE(copy->songs[1]);
    EXPECT_FALSE(copy->encore);
    EXPECT_EQ(copy->colour, Colour::green);
}

/// A thing with no field list, which a record may hold by reference all the same.
struct Poster {
    std::string picture;
};

struct Tour {
    Ref<Concert> opening;
    Ref<Poster> poster;
    FIELDS(opening, poster)
};

TEST(Fields, ARefToARecordIsAReferenceAndARefToAnythingElseALeafThatCloningShares)
{
    EXPECT_EQ(TypeOf<Ref<Concert>>().kind, ValueType::Kind::Reference);
    EXPECT_EQ(&TypeOf<Ref<Concert>>().element(), &TypeOf<Concert>());
    EXPECT_EQ(TypeOf<Ref<Poster>>().kind, ValueType::Kind::Opaque);

    Tour tour{New<Concert>(), New<Poster>(Poster{"Aurora"})};
    const Ref<Tour> copy = Clone(tour);
    EXPECT_NE(copy->opening, tour.opening);
    EXPECT_EQ(copy->poster, tour.poster);
}

} // namespace
} // namespace Orvel
