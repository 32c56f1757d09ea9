/*
 * Compiles the source files that hold table rows into one pack, keeps it in the cache under a hash
 * of its inputs, and enters that hash among the products. The key covers the schema digest and the
 * path and hash of each such file, so an unchanged key lets the journal's last step stand in for a
 * new compile. The files that the rows refer to are checked against the products on each run, so
 * those must be filled in beforehand.
 */
#include "tools/content/master_pack.h"

#include "base/io/crypto.h"
#include "masterdata/master_data_manager.h"
#include "masterdata/table_registry.h"
#include "tools/content/content_error.h"
#include "tools/content/tables/table_set.h"

namespace Orvel {
namespace {

constexpr const char* StepName = "master data";

// An enumeration's members are added once, on its first use, and later uses add just the type's
// name. Members A = 1 and B = 2 add "A1B2", so renumbering one changes the digest.
void Describe(const ValueType& type, std::string& description, std::unordered_set<const ValueType*>& described)
{
    description += type.id->name();
    if (!type.names || !described.insert(&type).second)
        return;
    for (const EnumTable::Member& member : type.names().Members())
        description.append(member.name).append(std::to_string(member.value));
}

/// The step's outputs are the files that the rows refer to: a path, a tab, and the place of the row.
Journal::Step Compile(const SourceTree& sources, const std::string& key, const ProductCache& cache)
{
    TableSet tables;
    for (const auto& [path, file] : sources.Files()) {
        if (TableSet::HoldsRows(path))
            tables.AddFile(file.content, path);
    }
    // Comes before the store, so that rows which fail here leave no pack under the key.
    tables.CheckReferences();
    const std::vector<uint8_t> pack = tables.WritePack();
    cache.Store(key, {reinterpret_cast<const char*>(pack.data()), pack.size()});

    Journal::Step step{key};
    for (const auto& [path, origin] : tables.ReferencedFiles())
        step.outputs.push_back(path + '\t' + origin);
    return step;
}

void CheckFiles(const std::vector<std::string>& references, const Products& products)
{
    std::set<std::string> faults;
    for (const std::string& reference : references) {
        const std::string path = reference.substr(0, reference.find('\t'));
        const std::string bundled = "bundles/" + path + ".";
        // The first key not below the prefix begins with it if any key does. For "ui/icon" the
        // prefix is "bundles/ui/icon.", whose last dot keeps "ui/icon2" from matching.
        const auto asset = products.lower_bound(bundled);
        if (!products.contains("raws/" + path) && (asset == products.end() || !asset->first.starts_with(bundled)))
            faults.insert(fmt::format("{}: the content lacks {}", reference.substr(path.size() + 1), path));
    }
    ThrowIfAny(faults);
}

} // namespace

std::string TableSchemaDigest()
{
    std::string description(SamplePackStamp);
    std::unordered_set<const ValueType*> described;
    for (const TableInfo* table : AllTables()) {
        description += table->name;
        if (table->keyType)
            Describe(*table->keyType, description, described);
        for (const Field& column : table->Columns())
            Describe(*column.type, description.append(column.name), described);
    }
    return Sha1Hex(description);
}

void AddMasterPack(const SourceTree& sources, const std::string& schemaDigest, const ProductCache& cache,
                   Journal& journal, Products& products)
{
    std::string inputs = schemaDigest;
    for (const auto& [path, file] : sources.Files()) {
        if (TableSet::HoldsRows(path))
            inputs.append(path).append(file.hash);
    }
    const std::string key = Sha1Hex(inputs);

    const Journal::Step* last = journal.Find(StepName);
    const Journal::Step step = last && last->digest == key && cache.Has(key) ? *last : Compile(sources, key, cache);
    journal.Record(StepName, step);
    // Runs for a reused step too, since a product can vanish while the rows stay the same.
    CheckFiles(step.outputs, products);
    products["scrambles/" + MasterDataHelper::PackedAllDataPath()] = key;
}

} // namespace Orvel
