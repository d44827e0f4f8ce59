// HTTP in the browser: each request goes to the browser's fetch, which calls back on the
// main thread between frames; the results wait for the next Http::Poll like libcurl's do.
// The browser follows redirects itself and refuses what its security rules refuse (another
// site that does not allow it), which arrives here as a failed request.
#pragma once

#ifdef __EMSCRIPTEN__

#include <map>

#include "platform/services/Http.h"

struct emscripten_fetch_t;

namespace town {

class FetchHttp : public Http {
  public:
    static constexpr size_t kMaxBodyBytes = CurlHttp::kMaxBodyBytes;
    FetchHttp() = default;
    ~FetchHttp() override;
    FetchHttp(const FetchHttp&) = delete;
    FetchHttp& operator=(const FetchHttp&) = delete;

  protected:
    void Start(std::shared_ptr<HttpRequest> request) override;
    void TakeFinished(std::vector<Finished>& out) override;

  private:
    static void Done(emscripten_fetch_t* fetch);
    std::map<emscripten_fetch_t*, std::shared_ptr<HttpRequest>> running_;
    std::vector<Finished> finished_;
};

}  // namespace town

#endif
