#pragma once
// The web client of the desktop and phone builds.

#include <memory>

#include "engine/services/Web.h"

namespace engine {

/// Performs web requests and downloads one after another on a worker thread.
class CurlWeb : public IWeb {
public:
    struct Options {
        long connectTimeoutSeconds = 10;
        long timeoutSeconds = 120;
    };

    CurlWeb();
    explicit CurlWeb(Options options);
    /// Aborts the transfer in progress and drops what has not run.
    ~CurlWeb() override;

    void Get(std::string url, std::any user, Success success, Failure failure) override;
    void Post(std::string url, std::string body, std::string contentType, std::any user, Success success,
              Failure failure) override;
    void StartDownload(Download download) override;
    void Update() override;
    std::size_t Pending() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
