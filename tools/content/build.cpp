#include "tools/content/build.h"

#include "base/io/crypto.h"
#include "base/io/files.h"
#include "tools/content/generate.h"
#include "tools/content/generator.h"
#include "tools/content/layout_check.h"
#include "tools/content/master_pack.h"
#include "tools/content/missing_views.h"
#include "tools/content/publish.h"

namespace Orvel {
namespace {

/// Raise it when the same products would now be published differently.
constexpr int FormatVersion = 2;

/// Stands for all that the output depends on. It is the same after a mere relink, which is what keeps most builds
/// short.
std::string StampOf(const SourceTree& sources, const std::string& tableSchema, const ComponentSchema& components)
{
    std::string listing = fmt::format("{} {} {} {}", FormatVersion, sources.Digest(), tableSchema, ViewIndexDigest());
    for (const auto& [extension, generator] : Generator::All())
        listing += generator->name;
    for (const auto& [name, fields] : components)
        listing.append(name).append(fields);
    return Sha1Hex(listing);
}

} // namespace

bool BuildContent(const std::filesystem::path& assets, const std::filesystem::path& output,
                  const std::filesystem::path& cacheDirectory, const std::set<std::string>& foreignComponents)
{
    const SourceTree sources(assets);
    const std::string tableSchema = TableSchemaDigest();
    const ComponentSchema components = DescribeComponents(foreignComponents);
    const std::string stamp = StampOf(sources, tableSchema, components);
    const std::filesystem::path stampFile = output / ".stamp";
    if (ReadFileIfExists(stampFile) == stamp)
        return false;
    std::filesystem::remove(stampFile);

    const ProductCache cache(cacheDirectory);
    Journal journal(output / ".journal");
    // A build that is killed must not leave a journal that speaks of files it has since replaced.
    std::filesystem::remove(output / ".journal");
    try {
        Products products = Generate(sources, cache, journal);
        GatherAtlases(cache, products);
        const std::set<std::string> leftOut = LeaveOutMissingTools(products);
        StandInForMissingViews(cache, products, leftOut, output / "missing_views.txt");
        AddMasterPack(sources, tableSchema, cache, journal, products);
        PublishBuiltIn(products, cache, journal, output);
        PublishServed(products, CheckLayouts(products, components, foreignComponents, cache, journal, output), cache,
                      output);
    } catch (...) {
        journal.SaveUnfinished();
        throw;
    }
    journal.Save();
    ReplaceFile(stampFile, stamp);
    return true;
}

} // namespace Orvel
