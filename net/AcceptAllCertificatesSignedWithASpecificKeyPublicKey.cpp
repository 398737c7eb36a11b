/*
 * Parses one DER certificate, rebuilds its RSA key as hexadecimal text, takes the SHA-1 digest of
 * the whole certificate, and accepts only when both texts equal the two static settings. The byte
 * encoding and hexadecimal come from CerCheck_Util.
 */
#include "net/AcceptAllCertificatesSignedWithASpecificKeyPublicKey.h"

#include <cctype>
#include <vector>

#include "app/log/Debugger.h"
#include "net/CerCheck_Util.h"
#include "platform/https/Certificate.h"
#include "platform/https/Digest.h"

namespace {

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

bool AcceptAllCertificatesSignedWithASpecificKeyPublicKey::ValidateCertificate(
    std::span<const std::uint8_t> certificateData) const {
    const auto certificate = https::Certificate::FromDer(certificateData);
    if (!certificate) return false;
    std::string publicKey;
    // A key that is not RSA leaves publicKey empty, which the non-empty test on PUB_KEY at the end
    // turns into a refusal.
    if (const auto key = certificate->GetRSAPublicKey()) {
        std::vector<std::uint8_t> integers;
        CerCheck_Util::EncodeIntegerBigEndian(integers, key->Modulus, true);
        CerCheck_Util::EncodeIntegerBigEndian(integers, key->Exponent, true);
        // 0x30 is the DER SEQUENCE tag. The integers are encoded first because their total length
        // precedes them: a 2048-bit modulus (261 bytes encoded) and exponent 65537 (5 bytes) give
        // 266, so the text starts 3082010A.
        std::vector<std::uint8_t> sequence = {0x30};
        CerCheck_Util::EncodeLength(sequence, static_cast<int>(integers.size()));
        sequence.insert(sequence.end(), integers.begin(), integers.end());
        publicKey = Upper(CerCheck_Util::byte2str(sequence));
    }
    const std::string hash = Upper(CerCheck_Util::byte2str(https::Digest::Sha1(certificate->RawData())));
    AppUtilities::Debugger::Log("-----ValidateCertificate---- PublicKey  {0}", publicKey);
    AppUtilities::Debugger::Log("---------------------");
    AppUtilities::Debugger::Log("-----ValidateCertificate----  Hash  {0}", hash);
    return !PUB_KEY.empty() && !Hash.empty() && publicKey == PUB_KEY && hash == Hash;
}
