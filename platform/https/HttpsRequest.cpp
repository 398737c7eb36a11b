/*
 * Performs an HTTPS request with libcurl on a worker thread of its own and decides itself whether
 * the server's certificate is accepted. BeginGetResponse counts the request and starts Run, which
 * sets up the transfer, sorts its outcome into response_, calls the completion and only then takes
 * the request off the count that Settle waits on. During the handshake VerifyChain gathers what is
 * wrong with the certificate and leaves the verdict to Validate. Run reads the request's settings
 * without a lock, so they must be set before the start and left alone until it is done.
 */
#include "platform/https/HttpsRequest.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

#include "platform/engine/core/KeyExchangeGroups.h"
#include "platform/engine/core/Log.h"

namespace https {

namespace {

// The requests started and not yet done, process-wide (HttpsRequest::Settle).
struct Running {
    // Guards count; `ended` is notified after each decrease.
    std::mutex mutex;
    std::condition_variable ended;
    int count = 0;
};

Running& RunningRequests() {
    static Running running;
    return running;
}

// What Write collects for one transfer; tooLarge tells Run why the write was cut short.
struct Transfer {
    std::string body;
    std::size_t maxBody = 0;
    bool tooLarge = false;
};

std::string HostOf(const std::string& url) {
    std::string host;
    CURLU* parsed = curl_url();
    if (parsed == nullptr) return host;
    char* part = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK && part != nullptr) {
        host = part;
        curl_free(part);
    }
    curl_url_cleanup(parsed);
    // An IPv6 host comes out of the URL in brackets, which inet_pton and the certificate's address
    // check do not take.
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    return host;
}

bool IsAddress(const std::string& host) {
    unsigned char buffer[16];
    return inet_pton(AF_INET, host.c_str(), buffer) == 1 || inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

// An address is compared with the certificate's IP entries and a name with its DNS names. A URL
// without a readable host matches nothing and so counts as a name mismatch.
bool HostMatches(X509* leaf, const std::string& host) {
    if (host.empty()) return false;
    if (IsAddress(host)) return X509_check_ip_asc(leaf, host.c_str(), 0) == 1;
    return X509_check_host(leaf, host.c_str(), host.size(), 0, nullptr) == 1;
}

// Only copies are taken, so the stack stays with its owner. A certificate that does not encode is
// skipped.
void AppendAll(STACK_OF(X509) * stack, std::vector<Certificate>& chain) {
    if (stack == nullptr) return;
    for (int i = 0; i < sk_X509_num(stack); ++i) {
        if (auto cert = Certificate::FromX509(*sk_X509_value(stack, i))) chain.push_back(std::move(*cert));
    }
}

struct StoreFree {
    void operator()(X509_STORE* store) const { X509_STORE_free(store); }
};
using StorePtr = std::unique_ptr<X509_STORE, StoreFree>;

// The certificates and revocation lists of a PEM text as a store; null when it holds no certificate.
StorePtr StoreOf(const std::string& pem) {
    StorePtr store(X509_STORE_new());
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), &BIO_free);
    if (!store || !bio) return nullptr;
    STACK_OF(X509_INFO)* infos = PEM_X509_INFO_read_bio(bio.get(), nullptr, nullptr, nullptr);
    if (infos == nullptr) return nullptr;
    int certificates = 0;
    bool added = true;
    for (int i = 0; i < sk_X509_INFO_num(infos); ++i) {
        const X509_INFO* info = sk_X509_INFO_value(infos, i);
        if (info->x509 != nullptr) {
            // After one failure nothing more is added and the whole store is dropped below, so a
            // store is never returned half filled.
            added = added && X509_STORE_add_cert(store.get(), info->x509) == 1;
            ++certificates;
        }
        if (info->crl != nullptr) added = added && X509_STORE_add_crl(store.get(), info->crl) == 1;
    }
    // The store holds its own references to what was added, so the parsed list can go.
    sk_X509_INFO_pop_free(infos, X509_INFO_free);
    if (!added || certificates == 0) return nullptr;
    // An authority below the root that the text holds is trusted as the text's roots are, as libcurl trusts the
    // certificates it is given.
    X509_STORE_set_flags(store.get(), X509_V_FLAG_PARTIAL_CHAIN);
    return store;
}

// The store of the trusted PEM, built once for a text and shared by the requests that trust it (a store is made
// to be shared by many contexts); false when the text holds no certificate.
bool UseTrustedStore(SSL_CTX* context, const std::string& pem) {
    static std::mutex mutex;
    static std::string storedPem;
    static StorePtr stored;
    // Held until the context has taken its own reference; otherwise a request with another PEM
    // could replace and free the store in between. Contexts that already hold the old store keep
    // it alive.
    const std::lock_guard lock(mutex);
    if (!stored || storedPem != pem) {
        stored = StoreOf(pem);
        storedPem = stored ? pem : std::string();
    }
    if (!stored) return false;
    SSL_CTX_set1_cert_store(context, stored.get());
    return true;
}

void InitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// The callbacks libcurl and OpenSSL call on the worker thread.
struct TransferHooks {
    // Takes the place of OpenSSL's own verification, so X509_verify_cert has to be called here.
    // Findings add up: an unknown issuer and a wrong host give both flags, and Validate sees them
    // together. Returns 1 to go on with the handshake and 0 to end it.
    static int VerifyChain(X509_STORE_CTX* store, void* arg) {
        auto* request = static_cast<HttpsRequest*>(arg);
        X509* leaf = X509_STORE_CTX_get0_cert(store);
        SslPolicyErrors errors = SslPolicyErrors::None;
        std::vector<Certificate> chain;
        std::optional<Certificate> leafCertificate;
        if (leaf == nullptr) {
            errors = errors | SslPolicyErrors::RemoteCertificateNotAvailable;
        } else {
            if (X509_verify_cert(store) != 1) errors = errors | SslPolicyErrors::RemoteCertificateChainErrors;
            if (!HostMatches(leaf, request->host_)) errors = errors | SslPolicyErrors::RemoteCertificateNameMismatch;
            leafCertificate = Certificate::FromX509(*leaf);
            // This stack comes with references of its own and is freed below; the untrusted stack
            // is borrowed and is not.
            STACK_OF(X509)* built = X509_STORE_CTX_get1_chain(store);
            if (built != nullptr && sk_X509_num(built) > 0) {
                AppendAll(built, chain);
            } else {
                // No chain was built: what the peer sent, leaf first.
                if (leafCertificate) chain.push_back(*leafCertificate);
                AppendAll(X509_STORE_CTX_get0_untrusted(store), chain);
            }
            if (built != nullptr) sk_X509_pop_free(built, X509_free);
        }
        // Stays false when the check throws, so a failing check refuses the certificate.
        bool accepted = false;
        try {
            accepted = request->Validate(leafCertificate ? &*leafCertificate : nullptr, chain, errors);
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("https: the certificate check failed: ") + e.what());
        }
        if (!accepted) {
            // Lets Run report a certificate failure whichever code libcurl gives for the broken
            // handshake.
            request->certificateRefused_ = true;
            X509_STORE_CTX_set_error(store, X509_V_ERR_APPLICATION_VERIFICATION);
            return 0;
        }
        // Clears the error X509_verify_cert may have left; without this a certificate that
        // Validate accepted in spite of it would still show a failed verify result to libcurl.
        X509_STORE_CTX_set_error(store, X509_V_OK);
        return 1;
    }

    // Runs before the handshake. With an empty TrustedCaPem the store libcurl prepared stays in
    // place; a PEM that gives no store ends the transfer instead of falling back to it.
    static CURLcode SslContext(CURL*, void* context, void* user) {
        auto* request = static_cast<HttpsRequest*>(user);
        auto* ssl = static_cast<SSL_CTX*>(context);
        if (!request->TrustedCaPem.empty() && !UseTrustedStore(ssl, request->TrustedCaPem))
            return CURLE_SSL_CACERT_BADFILE;
        SSL_CTX_set_cert_verify_callback(ssl, &VerifyChain, user);
        return CURLE_OK;
    }

    // A nonzero return makes libcurl end the transfer, which is how the destructor's abort_
    // reaches a running request.
    static int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<HttpsRequest*>(user)->abort_.load() ? 1 : 0;
    }

    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const std::size_t length = size * count;
        // Written as a subtraction so that the sum cannot overflow; the first test keeps the
        // subtraction from wrapping. With maxBody 100 and 90 bytes held, 10 more fit and 11 do
        // not.
        if (length > transfer->maxBody || transfer->body.size() > transfer->maxBody - length) {
            transfer->tooLarge = true;
            // Any count other than the length given makes libcurl fail the transfer.
            return 0;
        }
        transfer->body.append(data, length);
        return length;
    }
};

std::shared_ptr<HttpsRequest> HttpsRequest::Create(std::string url) {
    InitOnce();
    return std::shared_ptr<HttpsRequest>(new HttpsRequest(std::move(url)));
}

// The worker uses this object until it ends, so destruction waits for it, a running completion
// included. It must happen on another thread, as a thread cannot join itself.
HttpsRequest::~HttpsRequest() {
    abort_.store(true);
    if (worker_.joinable()) worker_.join();
}

void HttpsRequest::BeginGetResponse(Completion completion) {
    if (started_) {
        engine::Debug::LogWarning("https: a request is started only once: " + url_);
        return;
    }
    started_ = true;
    host_ = HostOf(url_);
    {
        // Counted before the thread exists, so a Settle right after the start cannot miss this
        // request.
        std::lock_guard lock(RunningRequests().mutex);
        ++RunningRequests().count;
    }
    worker_ = std::thread(&HttpsRequest::Run, this, std::move(completion));
}

bool HttpsRequest::Settle(std::chrono::steady_clock::duration timeout) {
    return Settle(std::chrono::steady_clock::now() + timeout);
}

bool HttpsRequest::Settle(std::chrono::steady_clock::time_point giveUp) {
    auto& running = RunningRequests();
    std::unique_lock lock(running.mutex);
    // None running (the common case, asked before every frame): no clock read.
    if (running.count == 0) return true;
    // A deadline at the clock's start or before it (a first look) is a look, not a wait.
    if (giveUp <= std::chrono::steady_clock::time_point()) return false;
    // The condition is checked again at each wake-up; the result is false when the deadline passes
    // with requests still running.
    return running.ended.wait_until(lock, giveUp, [&] { return running.count == 0; });
}

// A callback, when set, has the last word and may accept a certificate with errors. Without one a
// single error refuses it.
bool HttpsRequest::Validate(const Certificate* certificate, const std::vector<Certificate>& chain,
                            SslPolicyErrors errors) {
    if (ServerCertificateValidationCallback)
        return ServerCertificateValidationCallback(*this, certificate, chain, errors);
    return errors == SslPolicyErrors::None;
}

void HttpsRequest::Run(Completion completion) {
    Transfer transfer;
    transfer.maxBody = MaxBodyBytes;
    // libcurl writes here during the transfer. It starts empty so that Run can tell whether a
    // message was given.
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    if (easy == nullptr) {
        response_.Error = "cannot start the transfer";
        response_.FailureKind = HttpsResponse::Failure::Connection;
    } else {
        curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
        // Keeps libcurl from using signals for timeouts, which does not work in a process with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
        // A redirect to plain http fails instead of being followed.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &TransferHooks::Write);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        // libcurl calls the progress function only with this switched off; without it abort_ would
        // go unseen.
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &TransferHooks::Progress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // A resumed session skips the certificate exchange; without resumption each new connection
        // goes through VerifyChain.
        curl_easy_setopt(easy, CURLOPT_SSL_SESSIONID_CACHE, 0L);
        // The key exchange offers the groups the realtime link offers, fastest first, not the system's order.
        curl_easy_setopt(easy, CURLOPT_SSL_EC_CURVES, engine::KeyExchangeGroups);
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &TransferHooks::SslContext);
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, this);
        if (!TrustedCaPem.empty()) {
            // Only the trusted PEM's certificates: its store takes the place of the context's (SslContext).
            curl_easy_setopt(easy, CURLOPT_CAINFO, nullptr);
            curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
        }
        // Zero or less sets no limit on the whole transfer.
        if (Timeout.count() > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(Timeout.count()));
        if (!Body.empty()) {
            // The explicit size lets the body hold zero bytes. libcurl does not copy the data, so
            // Body must stay unchanged until the transfer ends.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(Body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, Body.data());
        }
        // Replaces only the verb: "PUT" with a Body sends that body as a PUT.
        if (Method != "GET") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, Method.c_str());
        // A line break would split the value into further header lines, so such a ContentType is
        // not sent.
        if (!ContentType.empty() && ContentType.find_first_of("\r\n") == std::string::npos) {
            headers = curl_slist_append(headers, ("Content-Type: " + ContentType).c_str());
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        }

        const CURLcode code = curl_easy_perform(easy);
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response_.StatusCode);
        if (code != CURLE_OK) {
            // The order matters: an abort and an oversized body both reach libcurl as failed
            // callbacks, so their flags are asked before its code is read.
            if (abort_.load()) {
                response_.Error = "aborted";
                response_.FailureKind = HttpsResponse::Failure::Aborted;
            } else if (transfer.tooLarge) {
                response_.Error = "response body too large";
                response_.FailureKind = HttpsResponse::Failure::TooLarge;
            } else {
                response_.Error = errorText[0] != '\0' ? std::string(errorText) : std::string(curl_easy_strerror(code));
                if (code == CURLE_OPERATION_TIMEDOUT) {
                    response_.FailureKind = HttpsResponse::Failure::TimedOut;
                } else if (certificateRefused_ || code == CURLE_PEER_FAILED_VERIFICATION) {
                    response_.FailureKind = HttpsResponse::Failure::Certificate;
                } else {
                    response_.FailureKind = HttpsResponse::Failure::Connection;
                }
            }
        } else if (response_.StatusCode < 200 || response_.StatusCode >= 300) {
            response_.Error = "HTTP status " + std::to_string(response_.StatusCode);
            response_.FailureKind = HttpsResponse::Failure::Status;
        } else {
            response_.IsCompleted = true;
            response_.Body = std::move(transfer.body);
        }
        curl_easy_cleanup(easy);
        // The transfer refers to this list without copying it, so it is freed last.
        if (headers != nullptr) curl_slist_free_all(headers);
    }
    // Called on the worker thread, for failures as well as successes. An exception that left the
    // thread's function would end the program, so it is logged here.
    if (completion) {
        try {
            completion(response_);
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("https: the completion failed: ") + e.what());
        } catch (...) {
            engine::Debug::LogError("https: the completion failed");
        }
    }
    // Release order publishes the writes to response_ to a thread that sees done_ through an
    // acquire load.
    done_.store(true, std::memory_order_release);
    auto& running = RunningRequests();
    {
        std::lock_guard lock(running.mutex);
        // Comes after the completion has returned, so once Settle returns true the completions of
        // the counted requests have run.
        --running.count;
    }
    running.ended.notify_all();
}

}  // namespace https
