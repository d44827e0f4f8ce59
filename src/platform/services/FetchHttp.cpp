/*
 * Runs GET requests through the browser's fetch and holds their outcomes until Http::Poll asks for
 * them. Start files the request in running_ under its fetch handle, Done finds it there by that
 * handle and moves it with its result to finished_, and TakeFinished empties that list.
 */
#include "platform/services/FetchHttp.h"

#ifdef __EMSCRIPTEN__

#include <emscripten/fetch.h>

#include <cmath>
#include <cstring>

namespace town {

FetchHttp::~FetchHttp() {
    // Requests still running are closed; their callbacks do not come any more.
    for (auto& [fetch, request] : running_) emscripten_fetch_close(fetch);
}

void FetchHttp::Start(std::shared_ptr<HttpRequest> request) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // The fetch takes whole milliseconds, so 15 seconds becomes 15000.
    attr.timeoutMSecs = static_cast<unsigned>(std::lround(request->timeoutSeconds * 1000));
    attr.userData = this;
    attr.onsuccess = &FetchHttp::Done;
    // Success and failure share one callback, which tells them apart by the status.
    attr.onerror = &FetchHttp::Done;
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, request->url.c_str());
    if (!fetch) {
        finished_.push_back({std::move(request), HttpResult{0, {}, "the browser refused it"}});
        return;
    }
    running_[fetch] = std::move(request);
}

void FetchHttp::Done(emscripten_fetch_t* fetch) {
    auto* self = static_cast<FetchHttp*>(fetch->userData);
    auto it = self->running_.find(fetch);
    if (it != self->running_.end()) {
        HttpResult result;
        result.status = fetch->status;
        // The size is tested before the copy, so an oversized body is dropped and only its status
        // and an error are kept.
        if (fetch->numBytes > kMaxBodyBytes) {
            result.error = "the body is larger than " + std::to_string(kMaxBodyBytes) + " bytes";
        } else if (fetch->status == 0) {
            result.error = "Couldn't connect to server";
        } else {
            const auto* data = reinterpret_cast<const uint8_t*>(fetch->data);
            result.bytes.assign(data, data + fetch->numBytes);
            // The body of an error response stays: a 404 delivers its bytes and "HTTP error 404"
            // together.
            if (fetch->status >= 400) result.error = "HTTP error " + std::to_string(fetch->status);
        }
        self->finished_.push_back({std::move(it->second), std::move(result)});
        self->running_.erase(it);
    }
    emscripten_fetch_close(fetch);
}

void FetchHttp::TakeFinished(std::vector<Finished>& out) {
    for (auto& f : finished_) out.push_back(std::move(f));
    finished_.clear();
}

}  // namespace town

#endif
