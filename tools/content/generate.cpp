/*
 * Turns source files into cached products and a map from each product's path to its cache key.
 * Generate lists a job per source, reuses the journal's step where it still holds, plans the
 * others in parallel, makes what the cache lacks and then merges the outputs in one loop.
 * GatherAtlases rewrites the resulting map, so it comes after Generate. Keys are hashes of what
 * goes into a product, so a key that the cache has means no work.
 */
#include "tools/content/generate.h"

#include "base/containers/collections.h"
#include "base/io/crypto.h"
#include "base/io/files.h"
#include "base/json/json_value.h"
#include "content/bundles/bundle_format.h"
#include "content/index/content_paths.h"
#include "tools/content/content_error.h"
#include "tools/content/generator.h"
#include "tools/content/parallel.h"
#include "tools/content/tables/table_set.h"

namespace Orvel {
namespace {

// The hex digits of a SHA-1. An output is key and path run together with no separator, and is
// split again at this length.
constexpr size_t KeyLength = 40;
constexpr std::string_view AtlasFolder = ".atlas/";
constexpr const char* AtlasListPath = "bundles/Atlases/Paths.json";

bool IsInContent(std::string_view path)
{
    return path.starts_with("builtin/") || path.starts_with("bundles/") || path.starts_with("raws/") ||
           path.starts_with("scrambles/") || path.starts_with("maintenance/");
}

/// Files that other files include, and rows that go into the pack.
bool IsIngredient(std::string_view path)
{
    return path.ends_with(".part.svg") || path.ends_with(".rows") || TableSet::HoldsRows(path);
}

/// One source's way to its products. Each output of its step is a key followed by a path.
struct Job {
    std::string source;
    /// Null for a file that is taken as it is.
    const Generator* generator = nullptr;
    Journal::Step step;
    std::vector<std::pair<std::string, Product>> missing;

    std::string GeneratorName() const { return generator ? generator->name : ""; }

    // The generator's name holds its version, so raising that changes the digest and forces a new
    // plan, just as a changed input does.
    std::string Digest(const std::vector<std::string>& inputs, const SourceTree& sources) const
    {
        std::string listing = GeneratorName();
        for (const std::string& input : inputs)
            listing.append(input).append(sources.HashOf(input));
        return Sha1Hex(listing);
    }

    /// Names this source in a fault that does not.
    template <class Action>
    void Blame(Action action) const
    {
        try {
            action();
        } catch (const std::exception& error) {
            const std::string_view message = error.what();
            throw ContentError(message.starts_with(source) ? error.what() : fmt::format("{}: {}", source, message));
        }
    }
};

std::vector<Job> ListJobs(const SourceTree& sources)
{
    std::vector<Job> jobs;
    for (const auto& [path, file] : sources.Files()) {
        const auto generator = Generator::All().find(ContentPaths::ExtensionOf(path));
        // Comes before the choice below, where an ingredient that has a generator or lies in a
        // content folder would become a job of its own.
        if (IsIngredient(path))
            continue;
        if (generator != Generator::All().end())
            jobs.push_back({path, generator->second});
        else if (IsInContent(path))
            jobs.push_back({path});
    }
    return jobs;
}

// Hashes the files that were read last time as they are now. The outputs are looked up as well,
// since the journal may remember products that the cache no longer has.
bool IsUpToDate(const Job& job, const Journal::Step& last, const SourceTree& sources, const ProductCache& cache)
{
    return last.digest == job.Digest(last.inputs, sources) &&
           std::all_of(last.outputs.begin(), last.outputs.end(),
                       [&](const std::string& output) { return cache.Has(output.substr(0, KeyLength)); });
}

void Plan(Job& job, const SourceTree& sources, const ProductCache& cache)
{
    Source source(sources, job.source);
    std::vector<Product> products =
        job.generator ? job.generator->plan(source) : std::vector<Product>{{job.source, source.Content()}};
    // Asked for after planning, because planning is what reads the files.
    job.step = {job.Digest(source.FilesRead(), sources), source.FilesRead()};

    for (Product& product : products) {
        if (!IsInContent(product.path) || !JoinInside("", product.path))
            throw ContentError(
                fmt::format("{} is not under builtin, bundles, raws, scrambles or maintenance", product.path));
        const std::string_view extension = ContentPaths::ExtensionOf(product.path);
        // The extension is part of the key because one recipe can be made in several formats: the
        // same SVG gives other bytes as .png than as .jpg. The path is not, so equal products at
        // two paths share one cache entry.
        const std::string key = Sha1Hex(job.GeneratorName().append(extension).append("\n").append(product.recipe));
        // Uses the path before the product is moved into the missing ones.
        job.step.outputs.push_back(key + product.path);
        if (!cache.Has(key))
            job.missing.emplace_back(key, std::move(product));
    }
}

void MakeMissing(const std::vector<Job>& jobs, const ProductCache& cache)
{
    // Refers into the jobs, which must stay unchanged until the parallel work is done.
    struct Order {
        const Job& job;
        const std::string& key;
        const Product& product;
    };
    std::vector<Order> orders;
    std::unordered_set<std::string_view> ordered;
    for (const Job& job : jobs) {
        for (const auto& [key, product] : job.missing) {
            // Several jobs may lack the same key. The first makes it for the others too, and a
            // fault names that one.
            if (ordered.insert(key).second)
                orders.push_back({job, key, product});
        }
    }
    ForEachInParallel(orders.size(), [&](size_t index) {
        const Order& order = orders[index];
        const Product& product = order.product;
        order.job.Blame([&] {
            // Another build that shares the cache may have got there meanwhile.
            if (!cache.Has(order.key))
                cache.Store(order.key, product.make ? product.make(product.recipe) : product.recipe);
        });
    });
}

void StoreAtlas(const std::string& key, const Products& sprites, const ProductCache& cache)
{
    // A deque leaves its elements in place as it grows, so references to earlier pictures hold
    // until the bundle is written.
    std::deque<std::string> pictures;
    std::vector<BundleFormat::File> files;
    for (const auto& [name, spriteKey] : sprites)
        files.push_back({name, pictures.emplace_back(cache.Read(spriteKey))});
    cache.Store(key, BundleFormat::Write(files));
}

} // namespace

Products Generate(const SourceTree& sources, const ProductCache& cache, Journal& journal)
{
    std::vector<Job> jobs = ListJobs(sources);
    // Each call changes its own job alone, and the journal is just read here; recording waits for
    // the loop below.
    ForEachInParallel(jobs.size(), [&](size_t index) {
        Job& job = jobs[index];
        if (const Journal::Step* last = journal.Find(job.source); last && IsUpToDate(job, *last, sources, cache))
            job.step = *last;
        else
            job.Blame([&] { Plan(job, sources, cache); });
    });
    MakeMissing(jobs, cache);

    Products products;
    std::set<std::string> faults;
    for (Job& job : jobs) {
        // Reused steps go through this as well as new ones, so a clash shows up even when nothing
        // was planned. The step is moved into the journal after its outputs have been read.
        for (const std::string& output : job.step.outputs) {
            const std::string path = output.substr(KeyLength);
            if (!products.try_emplace(path, output.substr(0, KeyLength)).second)
                faults.insert(fmt::format("{}: {} is made twice", job.source, path));
        }
        journal.Record(job.source, std::move(job.step));
    }
    // Thrown after the loop, so that one run reports each clash.
    ThrowIfAny(faults);
    return products;
}

// Call it once for a set of products: a second call would find no folders left and replace the
// list with an empty one.
void GatherAtlases(const ProductCache& cache, Products& products)
{
    std::map<std::string, Products> atlases;
    std::erase_if(products, [&](const Products::value_type& product) {
        const auto& [path, key] = product;
        const size_t found = path.find(AtlasFolder);
        if (found == std::string::npos)
            return false;
        // For "bundles/ui/Icons.atlas/star.png" the atlas is "bundles/ui/Icons.atlas", and the
        // sprite's name is what follows the slash, less its extension.
        const size_t nameStart = found + AtlasFolder.size();
        atlases[path.substr(0, nameStart - 1)][ContentPaths::WithoutExtension(path.substr(nameStart))] = key;
        return true;
    });

    JsonValue list(JsonValue::Object{{"paths", JsonValue::Array()}});
    for (const auto& [path, sprites] : atlases) {
        // Sprite names and keys stand in for the pictures, so the atlas's key is known without
        // reading them, and a renamed or changed sprite gives a new one.
        std::string listing(AtlasFolder);
        for (const auto& [name, key] : sprites)
            listing.append(name).append(key);
        const std::string& key = products[path] = Sha1Hex(listing);
        if (!cache.Has(key))
            StoreAtlas(key, sprites, cache);
        // Atlases in other folders stay out of the list. "bundles/ui/Icons.atlas" goes in as
        // "ui/Icons".
        if (path.starts_with("bundles/"))
            list["paths"].Items().push_back(ContentPaths::WithoutExtension(path.substr(path.find('/') + 1)));
    }

    const std::string text = list.ToJson();
    const std::string& key = products[AtlasListPath] = Sha1Hex(text);
    if (!cache.Has(key))
        cache.Store(key, text);
}

} // namespace Orvel
