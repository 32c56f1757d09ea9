/*
 * Checks that EntityRepository holds one entity per class and when it calls Clear. Clear of the
 * sample classes pushes their name onto the shared list `cleared`, so a test can read what was
 * cleared and in which order.
 */
#include "network/entity_repository.h"

#include "tests/support/expected_errors.h"

namespace Orvel {
namespace {

std::vector<std::string> cleared;

template <class T>
class Named : public Entity<T> {
public:
    explicit Named(std::string name) : name(std::move(name)) {}
    void Clear() override { cleared.push_back(name); }
    std::string name;
};

class Apples : public Named<Apples> {
    using Named::Named;
};

class Pears : public Named<Pears> {
    using Named::Named;
};

class EntityRepositoryTest : public testing::Test {
protected:
    EntityRepositoryTest() { TearDown(); }
    void TearDown() override
    {
        // Clearing the entities pushes their names, so the list can be emptied only afterwards.
        // The constructor runs this too, lest leftovers of an earlier test be counted.
        EntityRepository::ClearAll();
        cleared.clear();
    }
};

TEST_F(EntityRepositoryTest, SettingClearsWhatItReplacesWhichStaysReadable)
{
    EntityRepository::Set(New<Apples>("old"));
    const Ref<Apples> old = EntityRepository::Get<Apples>();
    const Ref<Apples> fresh = New<Apples>("fresh");

    // The first update replaces and clears "old". The second replaces "fresh" by itself, which
    // clears it as well but leaves it registered.
    fresh->UpdateEntity();
    fresh->UpdateEntity();

    EXPECT_THAT(cleared, testing::ElementsAre("old", "fresh"));
    EXPECT_EQ(EntityRepository::Get<Apples>(), fresh);
    EXPECT_EQ(old->name, "old");
}

TEST_F(EntityRepositoryTest, ClearsInTheOrderOfFirstRegistration)
{
    EntityRepository::Set(New<Pears>("first pears"));
    EntityRepository::Set(New<Apples>("apples"));
    // This clears "first pears" at once, yet the class keeps its first place, ahead of the apples.
    EntityRepository::Set(New<Pears>("pears"));

    EntityRepository::ClearAll();

    EXPECT_THAT(cleared, testing::ElementsAre("first pears", "pears", "apples"));
    EXPECT_FALSE(EntityRepository::GetOrNull<Apples>());
    const ExpectedErrors missing("Unregistered Entity : Orvel::Apples");
    EXPECT_FALSE(EntityRepository::Get<Apples>());
}

TEST_F(EntityRepositoryTest, ClearsOneClass)
{
    EXPECT_FALSE(EntityRepository::Clear<Apples>());
    EntityRepository::Set(New<Apples>("apples"));
    EntityRepository::Set(New<Pears>("pears"));

    EXPECT_TRUE(EntityRepository::Clear<Apples>());

    EXPECT_THAT(cleared, testing::ElementsAre("apples"));
    EXPECT_FALSE(EntityRepository::GetOrNull<Apples>());
    EXPECT_TRUE(EntityRepository::GetOrNull<Pears>());
}

} // namespace
} // namespace Orvel
