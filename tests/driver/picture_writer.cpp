/*
 * Queues pictures for one background thread that encodes and writes them, while the callers go on.
 * `Write` adds a job, `Run` takes jobs from the front, and `Finish` blocks until none is queued or
 * under way. One mutex guards the queue, both flags and the stored failure, and one condition
 * variable carries the signals in both directions. The single writer is a static, whose destructor
 * drains the queue at exit.
 */
#include "tests/driver/picture_writer.h"

#include "base/text/format.h"

#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <exception>
#include <fstream>
#include <mutex>
#include <thread>

namespace Orvel::PictureFiles {
namespace {

void WriteWhole(const std::filesystem::path& file, std::string_view bytes)
{
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path());
    // The draft lies in the target's own directory, so that the rename stays within one file
    // system. The process id keeps the drafts of two runs apart: "a.png" in process 12 is drafted
    // as ".a.png.12".
    const std::filesystem::path draft = file.parent_path() / fmt::format(".{}.{}", file.filename().string(), getpid());
    {
        std::ofstream out(draft, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // A stream fails silently, so this check keeps a partial draft from being renamed into
        // place. The scope closes the file before the rename.
        if (!out.flush())
            throw std::runtime_error(fmt::format("Could not write {}", draft.string()));
    }
    std::filesystem::rename(draft, file);
}

class Writer {
public:
    ~Writer()
    {
        // An exception that left a destructor would end the process, so a last failure is only
        // printed.
        try {
            Finish();
        } catch (const std::exception& failure) {
            std::fprintf(stderr, "%s\n", failure.what());
        }
        {
            const std::lock_guard lock(mutex);
            isStopping = true;
        }
        changed.notify_all();
        if (thread.joinable())
            thread.join();
    }

    void Write(std::filesystem::path file, Picture picture)
    {
        {
            const std::lock_guard lock(mutex);
            jobs.push_back({std::move(file), std::move(picture)});
            // The thread starts with the first picture; a run without pictures has none, hence the
            // `joinable` check in the destructor.
            if (!thread.joinable())
                thread = std::thread(&Writer::Run, this);
        }
        changed.notify_all();
    }

    void Finish()
    {
        std::unique_lock lock(mutex);
        // An empty queue is not enough: the last job leaves it before its file is written.
        changed.wait(lock, [this] { return jobs.empty() && !isWriting; });
        // Cleared as it is thrown, so that one failure is reported once.
        if (failure)
            std::rethrow_exception(std::exchange(failure, nullptr));
    }

private:
    struct Job {
        std::filesystem::path file;
        Picture picture;
    };

    void Run()
    {
        std::unique_lock lock(mutex);
        while (true) {
            changed.wait(lock, [this] { return !jobs.empty() || isStopping; });
            // Reached only with an empty queue, so a stop never drops a waiting job.
            if (jobs.empty())
                return;
            const Job job = std::move(jobs.front());
            jobs.pop_front();
            isWriting = true;
            // Encoding and writing run unlocked, so that `Write` need not wait for them.
            lock.unlock();
            std::exception_ptr failed;
            try {
                WriteWhole(job.file, job.picture.EncodePng());
            } catch (...) {
                failed = std::current_exception();
            }
            lock.lock();
            isWriting = false;
            if (failed && !failure)
                failure = failed;
            changed.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Job> jobs;
    bool isWriting = false;
    bool isStopping = false;
    std::exception_ptr failure;
    std::thread thread;
};

Writer& TheWriter()
{
    static Writer writer;
    return writer;
}

} // namespace

void Write(std::filesystem::path file, Picture picture)
{
    TheWriter().Write(std::move(file), std::move(picture));
}

void Finish()
{
    TheWriter().Finish();
}

} // namespace Orvel::PictureFiles
