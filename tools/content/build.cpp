#include "tools/content/build.h"

#include "base/io/crypto.h"
#include "base/io/files.h"
#include "engine/scene/component_registry.h"
#include "masterdata/table_registry.h"
#include "tools/content/generate.h"
#include "tools/content/generator.h"
#include "tools/content/layout_check.h"
#include "tools/content/master_pack.h"
#include "tools/content/missing_views.h"
#include "tools/content/publish.h"
#include "tools/content/quick_check.h"
#include "view/view_index.h"

namespace Orvel {
namespace {

/// Raise it when the same products would now be published differently.
constexpr int FormatVersion = 2;

/// Stands for all that the output depends on. It is the same after a mere relink, which is what keeps most builds
/// short.
std::string StampOf(const std::string& sourcesDigest, const std::string& tableSchema, const ComponentSchema& components)
{
    std::string listing = fmt::format("{} {} {} {}", FormatVersion, sourcesDigest, tableSchema, ViewIndexDigest());
    for (const auto& [extension, generator] : Generator::All())
        listing += generator->name;
    for (const auto& [name, fields] : components)
        listing.append(name).append(fields);
    return Sha1Hex(listing);
}

/// What the program registers as it runs, which its files alone do not say: the generators of a test among them.
std::string Registered(const std::set<std::string>& foreignComponents)
{
    std::string registered = fmt::format("{} {} {}", FormatVersion, AllTables().size(), ViewIndex::Entries().size());
    for (const auto& [extension, generator] : Generator::All())
        registered.append(" ").append(generator->name);
    for (const std::string& name : foreignComponents)
        registered.append(" ").append(name);
    for (const ComponentType* type : ComponentRegistry::AllTypes())
        registered.append(" ").append(type->id->name());
    return registered;
}

} // namespace

bool BuildContent(const std::filesystem::path& assets, const std::filesystem::path& output,
                  const std::filesystem::path& cacheDirectory, const std::set<std::string>& foreignComponents)
{
    // Reading and hashing every source and describing every component is most of a build in which nothing changed: a
    // glance at the files' sizes and times, taken before any is read, is enough when it is the last build's. Sources
    // that are as the glance saw them keep their digest while the program changes; any that are not, or unsure, are
    // read.
    const std::filesystem::path stampFile = output / ".stamp";
    const std::filesystem::path glanceFile = output / ".glance";
    const std::optional<Glance> glance = GlanceAtInputs(assets, Registered(foreignComponents));
    const std::optional<std::string> lastStamp = ReadFileIfExists(stampFile);
    const std::optional<GlanceRecord> last = ReadGlance(glanceFile);
    const bool sourcesAsBefore = glance && last && last->glance.sources == glance->sources;
    if (sourcesAsBefore && last->glance.program == glance->program && lastStamp == last->stamp)
        return false;
    std::filesystem::remove(glanceFile);

    std::optional<SourceTree> sources;
    if (!sourcesAsBefore)
        sources.emplace(assets);
    const std::string tableSchema = TableSchemaDigest();
    const ComponentSchema components = DescribeComponents(foreignComponents);
    std::string sourcesDigest = sources ? sources->Digest() : last->sourcesDigest;
    std::string stamp = StampOf(sourcesDigest, tableSchema, components);
    const auto noteGlance = [&] {
        if (glance)
            WriteGlance(glanceFile, {*glance, sourcesDigest, stamp});
    };
    if (lastStamp == stamp) {
        noteGlance();
        return false;
    }
    std::filesystem::remove(stampFile);
    // What is built is what is read now.
    if (!sources) {
        sources.emplace(assets);
        sourcesDigest = sources->Digest();
        stamp = StampOf(sourcesDigest, tableSchema, components);
    }

    const ProductCache cache(cacheDirectory);
    Journal journal(output / ".journal");
    // A build that is killed must not leave a journal that speaks of files it has since replaced.
    std::filesystem::remove(output / ".journal");
    try {
        Products products = Generate(*sources, cache, journal);
        GatherAtlases(cache, products);
        const std::set<std::string> leftOut = LeaveOutMissingTools(products);
        StandInForMissingViews(cache, products, leftOut, output / "missing_views.txt");
        AddMasterPack(*sources, tableSchema, cache, journal, products);
        PublishBuiltIn(products, cache, journal, output);
        PublishServed(products, CheckLayouts(products, components, foreignComponents, cache, journal, output), cache,
                      output);
    } catch (...) {
        journal.SaveUnfinished();
        throw;
    }
    journal.Save();
    ReplaceFile(stampFile, stamp);
    noteGlance();
    return true;
}

} // namespace Orvel
