// Fuzzes the certificate checks with the input read both as PEM (a chain, leaf first) and as one DER certificate.
// The root of the seed chain is pinned, so the fuzzer can reach the accepting path. A chain the pinned check
// accepts holds one RSA key whose pin is pinned; every pin and fingerprint made is 64 lower-case hexadecimal
// characters. Nothing may throw but the documented std::invalid_argument of TlsPins.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "net/AcceptAllCertificatesSignedWithASpecificKeyPublicKey.h"
#include "net/CerCheck_Util.h"
#include "net/DeferredLog.h"
#include "platform/https/Certificate.h"
#include "platform/https/HttpsRequest.h"
#include "platform/realtime/TlsPins.h"

namespace {

// The key of fuzz/certificate/seeds' root certificate.
constexpr const char* kSeedRootPin = "bbe10a8090481b85660665f5cfee9d67318043eb1749eb00f8f339691cbcd8ea";

void CheckPin(const std::string& pin) {
    if (!realtime::TlsPins::IsWellFormed(pin)) std::abort();
}

void CheckOne(const https::Certificate& certificate) {
    (void)certificate.Subject();
    if (const auto key = certificate.GetRSAPublicKey()) CheckPin(CerCheck_Util::ExportPublicKey(*key));
    try {
        CheckPin(realtime::TlsPins::FingerprintOfDer(certificate.RawData()));
    } catch (const std::invalid_argument&) {}
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CerCheck_Util::RootCAFPs = {kSeedRootPin, "", "", "", ""};
    AcceptAllCertificatesSignedWithASpecificKeyPublicKey::PUB_KEY = "00";
    AcceptAllCertificatesSignedWithASpecificKeyPublicKey::Hash = "00";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto sender = https::HttpsRequest::Create("https://127.0.0.1/svrconfig.json");
    const std::span<const std::uint8_t> bytes(data, size);
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const std::vector<https::Certificate> chain = https::Certificate::FromPem(text);
    for (const auto& certificate : chain) CheckOne(certificate);
    const bool accepted = CerCheck_Util::ValidCertificate(*sender, chain.empty() ? nullptr : &chain.front(), chain,
                                                          https::SslPolicyErrors::None);
    if (accepted) {
        bool pinned = false;
        for (const auto& certificate : chain) {
            const auto key = certificate.GetRSAPublicKey();
            if (key && CerCheck_Util::CAMatched(CerCheck_Util::ExportPublicKey(*key))) pinned = true;
        }
        if (!pinned || chain.size() < 3) std::abort();
    }
    try {
        CheckPin(realtime::TlsPins::FingerprintOfPem(text));
    } catch (const std::invalid_argument&) {}

    if (const auto one = https::Certificate::FromDer(bytes)) CheckOne(*one);
    (void)AcceptAllCertificatesSignedWithASpecificKeyPublicKey().ValidateCertificate(bytes);
    DeferredLog::Flush();
    return 0;
}
