/*
 * Runs web requests with libcurl on worker threads. Send queues a job and returns its operation at
 * once. A worker takes the job, Transfer checks each address and follows redirects one
 * TransferOnce at a time, and Finish completes the operation on the worker or on the main thread.
 * One mutex guards the queue, the running list and the stop flag; it is released during transfers
 * and callbacks, so a callback can call Send. An abort is only a request on the operation, which a
 * transfer notices before it starts or in its progress callback.
 */
#include "engine/services/CurlWebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/services/WebAddress.h"
#include "engine/services/WebOperation.h"

namespace engine {
namespace {

// Shared by all clients: libcurl's global setup must run once, before any worker uses the library.
std::once_flag curlInit;

// Filled by the libcurl callbacks during one transfer. It lives on the stack of TransferOnce, and
// the operation is borrowed just to see abort requests.
struct TransferState {
    std::vector<uint8_t> body;
    std::vector<WebHeader> headers;
    const WebOperation* operation = nullptr;
};

// Called once per piece of the body, hence the append. Returning anything but the given byte count
// would make libcurl fail the transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<TransferState*>(user);
    state->body.insert(state->body.end(), data, data + size * count);
    return size * count;
}

std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n'))
        --e;
    return std::string(s.substr(b, e - b));
}

// Gets one line per call, including the status line and the blank line at the end, which has no
// colon and is dropped.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<TransferState*>(user);
    std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        state->headers.clear();  // a new response of a redirect chain
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        // Splits at the first colon, so a value that holds colons itself, such as an address,
        // stays whole.
        state->headers.push_back({Trim(line.substr(0, colon)), Trim(line.substr(colon + 1))});
    }
    return size * count;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* state = static_cast<TransferState*>(user);
    // A value other than zero makes curl_easy_perform return CURLE_ABORTED_BY_CALLBACK, which
    // TransferOnce reports as Aborted.
    return state->operation->AbortRequested() ? 1 : 0;
}

// Names and values are both escaped, so the field "a b" with the value "1&2" becomes a%20b=1%262
// and cannot be taken for two fields.
std::string FormBody(CURL* curl, const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        char* n = curl_easy_escape(curl, name.data(), int(name.size()));
        char* v = curl_easy_escape(curl, value.data(), int(value.size()));
        out += n ? n : "";
        out += '=';
        out += v ? v : "";
        curl_free(n);
        curl_free(v);
    }
    return out;
}

// Goes through a response object so that request headers are matched by the same name rule as
// response headers.
bool HasHeader(const std::vector<WebHeader>& headers, std::string_view name) {
    WebResponse probe;
    probe.headers = headers;
    std::string ignored;
    return probe.TryGetHeader(name, ignored);
}

}  // namespace

CurlWebClient::CurlWebClient(int workers) {
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // Zero or a negative count still gives one worker; with none, the queue would never be served.
    workers = std::max(1, workers);
    for (int i = 0; i < workers; ++i)
        workers_.emplace_back([this] { WorkerLoop(); });
}

CurlWebClient::~CurlWebClient() {
    {
        // Workers take a job and list it as running under this same lock. Each one therefore
        // either sees the stop flag first or already has its operation in the list to be aborted.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        for (auto& op : running_)
            op->Abort();
    }
    wake_.notify_all();
    // Once all are joined, no other worker can touch the queue, so the loop below needs no lock.
    for (auto& t : workers_)
        t.join();
    // Requests never started complete as aborted.
    for (auto& job : queue_) {
        WebResponse r;
        r.result = WebResult::Aborted;
        r.error = "Request aborted";
        // Jobs that complete on a worker run their callback here on the destroying thread; the
        // others are posted to the main thread.
        Finish(job, std::move(r));
    }
}

std::shared_ptr<WebOperation> CurlWebClient::Send(WebRequest request, Callback onDone,
                                                  WebCompletion completion) {
    // Reads the address before the request is moved into the queue.
    auto op = std::make_shared<WebOperation>(request.url);
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({std::move(request), op, std::move(onDone), completion});
    }
    wake_.notify_one();
    return op;
}

void CurlWebClient::WorkerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Stopping wins over waiting jobs; those stay in the queue for the destructor to
            // finish.
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
            running_.push_back(job.operation);
        }
        WebResponse response = Transfer(job);
        {
            std::lock_guard lock(mutex_);
            std::erase(running_, job.operation);
        }
        if (response.result != WebResult::Success)
            Log::Warning("Web request failed: " + job.request.url + ": " + response.error);
        Finish(job, std::move(response));
    }
}

// Completes the operation before calling back, so the callback sees a finished response. For
// main-thread jobs the operation itself stays incomplete until the posted function runs.
void CurlWebClient::Finish(Job& job, WebResponse response) {
    if (job.completion == WebCompletion::Worker) {
        job.operation->Complete(std::move(response));
        if (job.onDone) job.onDone(job.operation->Response());
        return;
    }
    // The shared pointer lets the posted function be copied without copying the body. It does not
    // capture the client, so it can run after the client is gone.
    auto shared = std::make_shared<WebResponse>(std::move(response));
    MainThreadQueue::Post([op = job.operation, onDone = std::move(job.onDone), shared] {
        op->Complete(std::move(*shared));
        if (onDone) onDone(op->Response());
    });
}

namespace {

// Given a redirect's response, this keeps its status, headers and body but turns the success into
// a connection error.
WebResponse Refused(std::string error, WebResponse response = {}) {
    response.result = WebResult::ConnectionError;
    response.error = std::move(error);
    return response;
}

struct ParsedUrl {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle{nullptr, &curl_url_cleanup};
    std::string scheme, host, port;
    std::string Origin() const { return scheme + "://" + host + ":" + port; }
};

// An absent part reads as empty. The text belongs to libcurl's allocator, so it is copied and then
// released with curl_free.
std::string Part(CURLU* url, CURLUPart part, unsigned flags = 0) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, flags) != CURLUE_OK || text == nullptr) return "";
    std::string out(text);
    curl_free(text);
    return out;
}

// Parses the address with the parser the transfer uses, so the host checked is the host reached.
bool ParseAllowed(const std::string& address, ParsedUrl& out, std::string& why) {
    out.handle.reset(curl_url());
    // No flag asks libcurl to guess a scheme, so an address without one fails here.
    if (!out.handle || curl_url_set(out.handle.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK) {
        why = "not a web address";
        return false;
    }
    out.scheme = Part(out.handle.get(), CURLUPART_SCHEME);
    out.host = Part(out.handle.get(), CURLUPART_HOST);
    out.port = Part(out.handle.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (!WebAddress::IsAllowed(out.scheme, out.host)) {
        why = out.scheme == "http" ? "plain http is only allowed to this machine" : "only https is allowed";
        return false;
    }
    return true;
}

bool IsRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// One request, no redirect followed; a redirect's target goes to `location`.
WebResponse TransferOnce(const WebOperation& operation, const WebRequest& req, CURLU* url,
                         std::string& location) {
    WebResponse response;
    // Catches an abort made while the job was queued or between two redirects, before any
    // connection is opened.
    if (operation.AbortRequested()) {
        response.result = WebResult::Aborted;
        response.error = "Request aborted";
        return response;
    }
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        response.result = WebResult::ConnectionError;
        response.error = "Could not start a transfer";
        return response;
    }
    TransferState state;
    state.operation = &operation;
    char errorText[CURL_ERROR_SIZE] = {};

    CURL* c = curl.get();
    // The handle is used by the transfer itself, so the caller must keep it alive until this
    // function returns.
    curl_easy_setopt(c, CURLOPT_CURLU, url);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // A redirect comes back as an ordinary response, which leaves the decision to Transfer.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for timeouts, which would not work with several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Tessaline");
    // The limit covers one hop: 5000 with two redirects allows three transfers, up to 15 seconds
    // in all. Zero or less sets no limit.
    if (req.timeoutMilliseconds > 0) curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(req.timeoutMilliseconds));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &state);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &state);
    // The progress callback is not called unless this is switched off.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &state);

    // libcurl does not copy the post data, so this string must stay alive and unchanged until the
    // transfer is done.
    std::string postBody;
    curl_slist* headerList = nullptr;
    if (req.method == WebMethod::Post) {
        std::string contentType = req.contentType;
        // Form fields take precedence: when there are some, the raw body and the request's content
        // type are not used.
        if (!req.formFields.empty()) {
            postBody = FormBody(c, req.formFields);
            contentType = "application/x-www-form-urlencoded";
        } else {
            postBody.assign(req.body.begin(), req.body.end());
        }
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, postBody.data());
        // An explicit size lets a body with zero bytes in it go out whole.
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(postBody.size()));
        // A Content-Type among the caller's headers wins over the one worked out here.
        if (!contentType.empty() && !HasHeader(req.headers, "Content-Type"))
            headerList = curl_slist_append(headerList, ("Content-Type: " + contentType).c_str());
        // A header without a value removes the one libcurl would add, so a larger body is sent
        // without first waiting for a 100 Continue.
        headerList = curl_slist_append(headerList, "Expect:");
    }
    for (auto& h : req.headers)
        headerList = curl_slist_append(headerList, (h.name + ": " + h.value).c_str());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headerList);

    CURLcode code = curl_easy_perform(c);
    curl_slist_free_all(headerList);

    long status = 0;
    // Stays 0 when no response arrived. Whatever body and headers did arrive are kept even if the
    // transfer failed.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    response.statusCode = status;
    response.body = std::move(state.body);
    response.headers = std::move(state.headers);
    if (code == CURLE_OK && IsRedirect(status)) {
        char* next = nullptr;
        // libcurl has already resolved a relative target to a full address. The text belongs to
        // the handle, so it is copied before the handle goes.
        if (curl_easy_getinfo(c, CURLINFO_REDIRECT_URL, &next) == CURLE_OK && next != nullptr)
            location = next;
    }

    if (code == CURLE_OK) {
        if (status >= 400) {
            response.result = WebResult::ProtocolError;
            response.error = "HTTP " + std::to_string(status);
        } else {
            // Redirects count as success too; Transfer depends on that to go on to the next hop.
            response.result = WebResult::Success;
        }
        return response;
    }
    if (code == CURLE_ABORTED_BY_CALLBACK) {
        response.result = WebResult::Aborted;
        response.error = "Request aborted";
        return response;
    }
    response.result = WebResult::ConnectionError;
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            response.error = "Request timeout";
            break;
        default:
            // libcurl may leave the buffer empty, in which case the general text for the code is
            // used.
            response.error = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(code));
            break;
    }
    return response;
}

}  // namespace

WebResponse CurlWebClient::Transfer(const Job& job) {
    ParsedUrl url;
    std::string why;
    if (!ParseAllowed(job.request.url, url, why)) return Refused("Address refused (" + why + ")");
    // Each hop is checked here rather than left to libcurl: the address, the count, and what the next
    // request may carry.
    WebRequest hop = job.request;
    for (int redirects = 0;; ++redirects) {
        std::string location;
        WebResponse response = TransferOnce(*job.operation, hop, url.handle.get(), location);
        // A redirect status without a target is returned to the caller as it is.
        if (response.result != WebResult::Success || !IsRedirect(response.statusCode) || location.empty())
            return response;
        // Counts redirects already followed: with a limit of 2, the third one is refused. A
        // negative limit acts as 0.
        if (redirects >= std::max(0, hop.redirectLimit))
            return Refused("Redirect limit exceeded", std::move(response));
        ParsedUrl next;
        if (!ParseAllowed(location, next, why))
            return Refused("Redirect refused (" + why + ")", std::move(response));
        // Compared with the previous hop, not with the first address.
        const bool sameOrigin = next.Origin() == url.Origin();
        const bool keepsBody = response.statusCode == 307 || response.statusCode == 308;
        const bool hasBody = hop.method == WebMethod::Post;
        if (!sameOrigin) {
            // The caller's headers may hold its credentials; they stay with the host they were meant for.
            if (keepsBody && hasBody)
                return Refused("Redirect refused (it would carry the body to another host)",
                               std::move(response));
            // They are not restored later, even if the chain returns to the first host.
            hop.headers.clear();
        }
        // A 307 or 308 repeats the request as it was; the other redirects go on as a GET without a
        // body.
        if (!keepsBody) {
            hop.method = WebMethod::Get;
            hop.body.clear();
            hop.formFields.clear();
            hop.contentType.clear();
        }
        // The new address becomes the one the next hop is compared with, and the old handle is
        // freed.
        url = std::move(next);
    }
}

}  // namespace engine
