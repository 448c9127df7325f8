/*
 * Web requests run on one worker thread, and their outcomes are handed back to whichever thread
 * calls `Update`. A request becomes a job in a queue; the worker takes the oldest, runs it through
 * libcurl and appends a callback to a second list, which `Update` empties. User handlers therefore
 * run only inside `Update`, and without regular calls nothing is reported. One mutex guards both
 * lists, while atomics carry the stop signal and the count of unfinished requests.
 */
#include "engine/platform/CurlWeb.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"

namespace engine {
namespace {

// One request waiting for the worker.
struct Job {
    std::string url;
    bool post = false;
    std::string body, contentType;
    std::any user;
    IWeb::Success success;
    IWeb::Failure failure;
    // When set, the job is a download, and its own `user`, `success` and `failure` are used
    // instead of those above.
    std::optional<IWeb::Download> download;
};

std::size_t AppendBytes(char* data, std::size_t size, std::size_t count, void* out) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(out);
    bytes->insert(bytes->end(), data, data + size * count);
    return size * count;
}

// `fwrite` counts items, so the result is scaled back to bytes. A full disk gives a smaller number
// than curl passed in, which makes curl end the transfer with an error.
std::size_t WriteFile(char* data, std::size_t size, std::size_t count, void* out) {
    return std::fwrite(data, size, count, static_cast<std::FILE*>(out)) * size;
}

}  // namespace

// `mutex` guards `jobs` and `delivered`. `options` is written before the worker starts and only
// read afterwards, so it needs no lock.
struct CurlWeb::Impl {
    Options options;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    std::vector<std::function<void()>> delivered;
    std::atomic<bool> stopping{false};
    std::atomic<std::size_t> pending{0};
    std::thread worker;

    // Progress of the download in progress, read by the transfer callback.
    struct Progress {
        Impl* impl;
        const IWeb::Download* download;
        // Starting at -1 keeps a report of 0 bytes distinct from "nothing reported yet"; the first
        // report by size comes at 16383 bytes, since 16383 + 1 reaches 16 * 1024.
        std::int64_t reported = -1;
    };

    void Post(std::function<void()> callback) {
        std::lock_guard lock(mutex);
        delivered.push_back(std::move(callback));
    }

    static int OnProgress(void* data, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
        auto* p = static_cast<Progress*>(data);
        // A nonzero result makes curl abandon the transfer, so a long download does not hold up
        // the destructor's join.
        if (p->impl->stopping) return 1;
        // Report at most every 16 KiB, and the last piece, so the main thread is not flooded.
        if (p->download->progress && received != p->reported &&
            (received - p->reported >= 16 * 1024 || (total > 0 && received == total))) {
            p->reported = received;
            // Copies, because the job may be gone by the time `Update` runs the callback.
            auto progress = p->download->progress;
            auto user = p->download->user;
            // A length given by the caller wins over the server's; curl's total is 0 while the
            // size is unknown.
            std::int64_t length = p->download->length >= 0 ? p->download->length : total;
            p->impl->Post([progress, user, received, length] { progress(received, length, user); });
        }
        return 0;
    }

    // Runs one transfer; returns the failure reason, or nothing on success.
    std::optional<std::string> Perform(CURL* curl, Job& job, std::vector<std::uint8_t>& body) {
        // Clears the options of the previous job, such as its POST body, but keeps open
        // connections for reuse.
        curl_easy_reset(curl);
        curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        // Timeouts must not rely on signals, which are unsuitable outside the main thread.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, options.timeoutSeconds);
        char errorText[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
        curl_slist* headers = nullptr;
        if (job.post) {
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            // curl keeps only the pointer, so `job.body` must stay unchanged until the transfer
            // ends. The explicit size lets the body contain zero bytes.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job.body.data());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(job.body.size()));
            headers = curl_slist_append(headers, ("Content-Type: " + job.contentType).c_str());
            curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        }
        std::FILE* file = nullptr;
        std::filesystem::path temp;
        Progress progress{this, job.download ? &*job.download : nullptr};
        if (job.download) {
            // Data goes to a neighbouring name first, such as `a/b.bin.download` for `a/b.bin`, so
            // a failed transfer never writes to the target path.
            temp = job.download->path.string() + ".download";
            std::error_code ec;
            if (temp.has_parent_path()) std::filesystem::create_directories(temp.parent_path(), ec);
            file = std::fopen(temp.c_str(), "wb");
            if (!file) return fmt::format("Cannot create '{}'.", temp.string());
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteFile);
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
        } else {
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBytes);
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        }
        // Off for plain requests: `OnProgress` dereferences the download, which is null for them.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, job.download ? 0L : 1L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &progress);

        CURLcode code = curl_easy_perform(curl);
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        curl_slist_free_all(headers);
        // Buffered data may fail to reach the disk only here, so the result counts as a write
        // error. The file must also be closed before it is finished or removed below.
        bool closed = !file || std::fclose(file) == 0;
        std::optional<std::string> error;
        // curl treats a 404 as a completed transfer, hence the separate status check; the error
        // page received is then discarded with the failure.
        if (code != CURLE_OK)
            error =
                fmt::format("Request to '{}' failed: {}", job.url, errorText[0] ? errorText : curl_easy_strerror(code));
        else if (status >= 400)
            error = fmt::format("Request to '{}' failed with HTTP status {}.", job.url, status);
        else if (!closed)
            error = fmt::format("Cannot write '{}'.", temp.string());
        if (job.download) {
            if (!error) return FinishDownload(temp, *job.download);
            std::error_code ec;
            std::filesystem::remove(temp, ec);
        }
        return error;
    }

    void Run() {
        CURL* curl = curl_easy_init();
        while (true) {
            Job job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [&] { return stopping || !jobs.empty(); });
                if (stopping) break;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            std::vector<std::uint8_t> body;
            // Without a curl handle each job still fails through its handler, so `pending` returns
            // to zero.
            auto error = curl ? Perform(curl, job, body) : std::optional<std::string>("The web client cannot start.");
            if (stopping) break;
            // `std::function` may copy its callable; the shared pointer lets such copies use one
            // job.
            auto shared = std::make_shared<Job>(std::move(job));
            Post([this, shared, error, body = std::move(body)] {
                // Lowered before the handler runs, so a handler sees its own request as finished,
                // and one that throws cannot leave the count too high.
                --pending;
                Job& j = *shared;
                if (error) {
                    auto& failure = j.download ? j.download->failure : j.failure;
                    auto& user = j.download ? j.download->user : j.user;
                    if (failure) failure(*error, user);
                } else if (j.download) {
                    if (j.download->success) j.download->success(j.download->user);
                } else if (j.success) {
                    j.success(body, j.user);
                }
            });
        }
        if (curl) curl_easy_cleanup(curl);
    }

    void Queue(Job job) {
        // Raised before the job is visible to the worker, so the count cannot drop below zero.
        ++pending;
        {
            std::lock_guard lock(mutex);
            jobs.push_back(std::move(job));
        }
        wake.notify_one();
    }
};

CurlWeb::CurlWeb() : CurlWeb(Options{}) {}

CurlWeb::CurlWeb(Options options) : impl_(std::make_unique<Impl>()) {
    // curl's global setup is done once per process, however many clients are created.
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    impl_->options = options;
    impl_->worker = std::thread([impl = impl_.get()] { impl->Run(); });
}

CurlWeb::~CurlWeb() {
    impl_->stopping = true;
    impl_->wake.notify_all();
    impl_->worker.join();
}

void CurlWeb::Get(std::string url, std::any user, Success success, Failure failure) {
    Job job;
    job.url = std::move(url);
    job.user = std::move(user);
    job.success = std::move(success);
    job.failure = std::move(failure);
    impl_->Queue(std::move(job));
}

void CurlWeb::Post(std::string url, std::string body, std::string contentType, std::any user, Success success,
                   Failure failure) {
    Job job;
    job.url = std::move(url);
    job.post = true;
    job.body = std::move(body);
    job.contentType = std::move(contentType);
    job.user = std::move(user);
    job.success = std::move(success);
    job.failure = std::move(failure);
    impl_->Queue(std::move(job));
}

void CurlWeb::StartDownload(Download download) {
    Job job;
    // Copied before the next line moves `download` away.
    job.url = download.url;
    job.download = std::move(download);
    impl_->Queue(std::move(job));
}

void CurlWeb::Update() {
    std::vector<std::function<void()>> batch;
    {
        // The lock covers only the swap. Handlers can then start new requests, which take the same
        // mutex, and callbacks arriving meanwhile wait for the next call.
        std::lock_guard lock(impl_->mutex);
        batch.swap(impl_->delivered);
    }
    for (auto& callback : batch) {
        try {
            callback();
        } catch (const std::exception& e) {
            Log::Error("A web request handler failed: {}", e.what());
        }
    }
}

std::size_t CurlWeb::Pending() const {
    return impl_->pending;
}

}  // namespace engine
