/*
 * Decides whether a server's certificate chain is accepted by turning one public key after another
 * into a SHA-256 fingerprint and looking it up among the pins. RSA keys are re-encoded by small
 * DER writers that build the contents first and wrap them afterwards, since a DER length stands
 * before its bytes. The pin array is the only state that can change, and the functions share it.
 */
#include "net/CerCheck_Util.h"

#include <stdexcept>

#include "net/DeferredLog.h"
#include "platform/https/Digest.h"

// ISRG Root X1, DigiCert Global Root CA, DigiCert Global Root G2, Amazon Root CA 1, GTS Root R1.
const std::array<std::string, 5> CerCheck_Util::BuiltInRootCAFPs = {
    "0b9fa5a59eed715c26c1020c711b4f6ec42d58b0015e14337a39dad301c5afc3",
    "aff988906dde12955d9bebbf928fdcc31cce328d5b9384f21c8941ca26e20391",
    "8bb593a93be1d0e8a822bb887c547890c3e706aad2dab76254f97fb36b82fc26",
    "fbe3018031f9586bcbf41727e417b7d1c45c2f47f93be372a17b96b50757d5a2",
    "871a9194f4eed5b312ff40c84c1d524aed2f778bbff25f138cf81f680a7adc67",
};

// Copies the built-in pins during static initialisation, so it has to stay below their definition:
// within one source file, objects are initialised in the order they are defined.
std::array<std::string, 5> CerCheck_Util::RootCAFPs = CerCheck_Util::BuiltInRootCAFPs;

namespace {

// 1.2.840.113549.1.1.1 (rsaEncryption).
constexpr std::uint8_t kRsaEncryption[] = {0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x01, 0x01};

void Append(std::vector<std::uint8_t>& stream, const std::vector<std::uint8_t>& bytes) {
    stream.insert(stream.end(), bytes.begin(), bytes.end());
}

// tag, length, contents
void WriteTagged(std::vector<std::uint8_t>& stream, std::uint8_t tag, const std::vector<std::uint8_t>& contents) {
    stream.push_back(tag);
    CerCheck_Util::EncodeLength(stream, static_cast<int>(contents.size()));
    Append(stream, contents);
}

}  // namespace

bool CerCheck_Util::ValidCertificate(const https::HttpsRequest&, const https::Certificate*,
                                     const std::vector<https::Certificate>& chain,
                                     https::SslPolicyErrors sslPolicyErrors) {
    // Comes before any pin is looked at, so a matching pin cannot override an error the platform
    // reported.
    if (sslPolicyErrors != https::SslPolicyErrors::None) return false;
    if (chain.size() < 3) {
        DeferredLog::Warn("ValidCertificate Fail");
        return false;
    }
    std::vector<std::size_t> order;
    // A chain of four is walked as 2, 3, 0, 1. The size test above guarantees that indices 0 and 1
    // exist.
    for (std::size_t i = 2; i < chain.size(); ++i) order.push_back(i);
    order.push_back(0);
    order.push_back(1);
    for (const std::size_t index : order) {
        // An RSA key's fingerprint is taken over its key info as written here, any other key's (an elliptic
        // curve's) over the key info the certificate carries: either way the SHA-256 of the SubjectPublicKeyInfo,
        // which names the key's kind and parameters, so a pin matches one key only.
        std::string fingerprint;
        if (const auto key = chain[index].GetRSAPublicKey()) {
            fingerprint = ExportPublicKey(*key);
        } else {
            const auto info = chain[index].PublicKeyInfo();
            if (info.empty()) return false;
            fingerprint = byte2str(https::Digest::Sha256(info));
            DeferredLog::Warn("PublicKey Hash " + fingerprint);
        }
        if (CAMatched(fingerprint)) {
            DeferredLog::Warn("ValidCertificate Success");
            return true;
        }
    }
    DeferredLog::Warn("ValidCertificate Fail");
    return false;
}

bool CerCheck_Util::CAMatched(const std::string& fingerPrint) {
    for (const auto& pin : RootCAFPs) {
        if (!pin.empty() && pin == fingerPrint) return true;
    }
    return false;
}

// Builds SEQUENCE { SEQUENCE { OID, NULL }, BIT STRING { SEQUENCE { modulus, exponent } } } from
// the inside out. Each byte enters the digest, so a change in this layout changes the fingerprint
// of every RSA key and the pins stop matching.
std::vector<std::uint8_t> CerCheck_Util::SubjectPublicKeyInfo(const https::RsaPublicParameters& csp) {
    std::vector<std::uint8_t> algorithm = {0x06, static_cast<std::uint8_t>(sizeof kRsaEncryption)};
    algorithm.insert(algorithm.end(), std::begin(kRsaEncryption), std::end(kRsaEncryption));
    // 05 00 is the DER NULL that stands for the algorithm's parameters. With it the algorithm
    // contents are 2 + 9 + 2 = 13 bytes, wrapped as 30 0D.
    algorithm.push_back(0x05);
    algorithm.push_back(0x00);

    std::vector<std::uint8_t> integers;
    EncodeIntegerBigEndian(integers, csp.Modulus, true);
    EncodeIntegerBigEndian(integers, csp.Exponent, true);
    std::vector<std::uint8_t> key;
    WriteTagged(key, 0x30, integers);

    // The first content byte of a BIT STRING counts the unused bits in its last byte; the key
    // fills whole bytes, so it is 0.
    std::vector<std::uint8_t> bits = {0x00};
    Append(bits, key);

    std::vector<std::uint8_t> contents;
    WriteTagged(contents, 0x30, algorithm);
    WriteTagged(contents, 0x03, bits);

    std::vector<std::uint8_t> info;
    WriteTagged(info, 0x30, contents);
    return info;
}

std::string CerCheck_Util::ExportPublicKey(const https::RsaPublicParameters& csp) {
    const std::string text = byte2str(https::Digest::Sha256(SubjectPublicKeyInfo(csp)));
    DeferredLog::Warn("PublicKey Hash " + text);
    return text;
}

std::string CerCheck_Util::byte2str(std::span<const std::uint8_t> data) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(data.size() * 2);
    for (const std::uint8_t b : data) {
        text.push_back(kDigits[b >> 4]);
        text.push_back(kDigits[b & 0x0F]);
    }
    // Only inputs under 16 bytes are padded: 10 bytes give 20 digits and 12 zeros in front, and
    // empty input gives 32 zeros. A SHA-256 digest already has 64 digits.
    if (text.size() < 32) text.insert(0, 32 - text.size(), '0');
    return text;
}

void CerCheck_Util::EncodeLength(std::vector<std::uint8_t>& stream, int length) {
    if (length < 0) throw std::out_of_range("Length must be non-negative (Parameter 'length')");
    // Lengths up to 127 are their own single byte. Longer ones start with 0x80 plus the number of
    // length bytes, highest byte first: 200 becomes 81 C8, and 300 becomes 82 01 2C.
    if (length < 0x80) {
        stream.push_back(static_cast<std::uint8_t>(length));
        return;
    }
    int bytesRequired = 0;
    for (unsigned int rest = static_cast<unsigned int>(length); rest > 0; rest >>= 8) ++bytesRequired;
    stream.push_back(static_cast<std::uint8_t>(0x80 | bytesRequired));
    for (int i = bytesRequired - 1; i >= 0; --i) {
        stream.push_back(static_cast<std::uint8_t>((static_cast<unsigned int>(length) >> (8 * i)) & 0xFF));
    }
}

void CerCheck_Util::EncodeIntegerBigEndian(std::vector<std::uint8_t>& stream, std::span<const std::uint8_t> value,
                                           bool forceUnsigned) {
    stream.push_back(0x02);
    std::size_t prefixZeros = 0;
    while (prefixZeros < value.size() && value[prefixZeros] == 0) ++prefixZeros;
    // Leading zeros are dropped so that a value has one encoding however it was padded. Empty or
    // all-zero input leaves nothing here and is written as 02 01 00.
    const auto rest = value.subspan(prefixZeros);
    if (rest.empty()) {
        EncodeLength(stream, 1);
        stream.push_back(0x00);
        return;
    }
    // DER integers are signed, so a first byte above 0x7F would read as negative without the extra
    // zero: the value 80 is written as 02 02 00 80, and the length counts the added byte.
    if (forceUnsigned && rest[0] > 0x7F) {
        EncodeLength(stream, static_cast<int>(rest.size() + 1));
        stream.push_back(0x00);
    } else {
        EncodeLength(stream, static_cast<int>(rest.size()));
    }
    stream.insert(stream.end(), rest.begin(), rest.end());
}
