// The pinned certificate check of the HTTPS requests and its DER writers.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <stdexcept>

#include "net/CerCheck_Util.h"
#include "net/NetSettings.h"
#include "platform/https/HttpsRequest.h"
#include "platform/realtime/TlsPins.h"
#include "tests/realtime/Loopback.h"
#include "tools/gameserver/LocalPki.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using https::SslPolicyErrors;

// Checks how a public key is written as DER and turned into a hex fingerprint, and how that
// fingerprint decides whether a certificate chain is accepted. The length writer serves the
// integer writer, and the exported key must give the same text as TlsPins, because pins are
// compared as text. ValidCertificate() then needs an error-free chain that is long enough and
// holds a pinned key. The pins are static state, so the chain tests set them through Pin() before
// each check and reset the settings at the end.
TEST(CerCheckDer, LengthsAndIntegers) {
    struct LengthCase {
        int length;
        Bytes expected;
    };
    // Lengths up to 127 take a single byte. From 128 on, the first byte is 0x80 plus the number of
    // length bytes, which follow with the highest first: 300 is 0x012C, so two bytes follow 0x82,
    // and 65536 needs three after 0x83.
    for (const auto& c : std::vector<LengthCase>{{0, {0x00}},
                                                 {127, {0x7F}},
                                                 {128, {0x81, 0x80}},
                                                 {300, {0x82, 0x01, 0x2C}},
                                                 {65536, {0x83, 0x01, 0x00, 0x00}}}) {
        Bytes out;
        CerCheck_Util::EncodeLength(out, c.length);
        EXPECT_EQ(out, c.expected) << c.length;
    }
    Bytes out;
    // A negative length has no DER form. It must be refused and not turned into a huge unsigned
    // number.
    EXPECT_THROW(CerCheck_Util::EncodeLength(out, -1), std::out_of_range);

    struct IntegerCase {
        Bytes value;
        bool forceUnsigned;
        Bytes expected;
    };
    // Each result is the tag 0x02, the length and the value. DER integers are signed, so 0x80 0x01
    // would read as negative without the extra 0x00 that forceUnsigned adds. An empty or all-zero
    // value still needs one content byte, hence 02 01 00.
    for (const auto& c : std::vector<IntegerCase>{
             {{0x01, 0x00, 0x01}, true, {0x02, 0x03, 0x01, 0x00, 0x01}},  // the usual exponent
             {{0x80, 0x01}, true, {0x02, 0x03, 0x00, 0x80, 0x01}},        // top bit set: a 0x00 first, counted
             {{0x80, 0x01}, false, {0x02, 0x02, 0x80, 0x01}},
             {{0x00, 0x00, 0x7F}, true, {0x02, 0x01, 0x7F}},  // leading zeros skipped
             {{0x00, 0x00}, true, {0x02, 0x01, 0x00}},
             {{}, true, {0x02, 0x01, 0x00}}}) {
        Bytes encoded;
        CerCheck_Util::EncodeIntegerBigEndian(encoded, c.value, c.forceUnsigned);
        EXPECT_EQ(encoded, c.expected);
    }
    // A 256-byte modulus with its top bit set: a long length counting the 0x00 byte.
    Bytes modulus(256, 0xC3);
    Bytes encoded;
    CerCheck_Util::EncodeIntegerBigEndian(encoded, modulus, true);
    // Four bytes of tag and length, the added 0x00, then the 256 bytes of the modulus. The length
    // written is 257, which is 0x0101 and so takes the form 82 01 01.
    ASSERT_EQ(encoded.size(), 4u + 1u + 256u);
    EXPECT_EQ(Bytes(encoded.begin(), encoded.begin() + 5), (Bytes{0x02, 0x82, 0x01, 0x01, 0x00}));
}

TEST(CerCheckDer, HexTextIsLowerCaseAndPaddedTo32) {
    // Two bytes give four digits, so 28 zeros go in front to reach 32.
    EXPECT_EQ(CerCheck_Util::byte2str(Bytes{0x0A, 0xFF}), std::string(28, '0').append("0aff"));
    // The 32 digits are a minimum, not a limit: 32 bytes keep all their 64 digits.
    EXPECT_EQ(CerCheck_Util::byte2str(Bytes(32, 0xAB)).size(), 64u);
}

TEST(CerCheckDer, FingerprintEqualsTheKeyPinOfTheCertificate) {
    // The SubjectPublicKeyInfo written here must be the one certificates carry, or no pin would ever match.
    const auto& pki = loopback::MainPki();
    for (const std::string* pem : {&pki.RootPem, &pki.IntermediatePem, &pki.LeafPem}) {
        const auto certs = https::Certificate::FromPem(*pem);
        ASSERT_EQ(certs.size(), 1u);
        const auto key = certs[0].GetRSAPublicKey();
        // The exporter takes an RSA key, and the result is empty for other kinds, so this must
        // hold before the key is dereferenced.
        ASSERT_TRUE(key);
        EXPECT_EQ(CerCheck_Util::ExportPublicKey(*key), realtime::TlsPins::FingerprintOfPem(*pem));
    }
}

// A self-signed certificate with an elliptic-curve key.
https::Certificate EcCertificate() {
    // Each call makes a new random key, so two calls never share a pin. A test that pins such a
    // certificate must take the pin from the same object it puts in the chain.
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 7);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(cert), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("ec authority"), -1, -1, 0);
    // Issuer and subject are the same name, and the certificate is signed below with its own key,
    // which makes it self-signed.
    X509_set_issuer_name(cert, X509_get_subject_name(cert));
    X509_set_pubkey(cert, key);
    // The signature covers the fields set above, so signing has to come last.
    X509_sign(cert, key, EVP_sha256());
    unsigned char* der = nullptr;
    // With a null pointer passed in, OpenSSL allocates the buffer itself and the caller has to
    // release it with OPENSSL_free.
    const int length = i2d_X509(cert, &der);
    auto result = https::Certificate::FromDer(std::span<const std::uint8_t>(der, static_cast<std::size_t>(length)));
    // The certificate is returned after this release, so it must not keep a view into the buffer.
    OPENSSL_free(der);
    X509_free(cert);
    EVP_PKEY_free(key);
    return *result;
}

class CerCheckChain : public ::testing::Test {
protected:
    void SetUp() override {
        const auto& pki = loopback::MainPki();
        leaf = https::Certificate::FromPem(pki.LeafPem).at(0);
        intermediate = https::Certificate::FromPem(pki.IntermediatePem).at(0);
        root = https::Certificate::FromPem(pki.RootPem).at(0);
        rootPin = pki.RootPin;
        leafPin = pki.LeafPin;
        intermediatePin = pki.IntermediatePin;
    }
    // Pin() writes to static state that outlives the test, hence the reset after each one.
    void TearDown() override { NetSettings::Reset(); }

    // Clears the table and puts the one pin in its fifth place, so a match also proves that the
    // search goes past the first entries.
    static void Pin(const std::string& pin) {
        CerCheck_Util::RootCAFPs = {};
        CerCheck_Util::RootCAFPs[4] = pin;
    }

    std::optional<https::Certificate> leaf, intermediate, root;
    std::string rootPin, leafPin, intermediatePin;
};

TEST_F(CerCheckChain, AcceptsOnlyAFaultlessChainOfThreeWithAPinnedKey) {
    const auto sender = https::HttpsRequest::Create("https://127.0.0.1/svrconfig.json");
    const https::Certificate ec = EcCertificate();
    // The pin comes from TlsPins because the key is not RSA, and from the same object that goes
    // into the chains below.
    const std::string ecPin = realtime::TlsPins::FingerprintOfDer(ec.RawData());
    struct Case {
        const char* name;
        std::vector<https::Certificate> chain;
        std::string pin;
        SslPolicyErrors errors;
        bool accepted;
    };
    // The chains start with the leaf. Each refused case breaks one condition only: the short chain
    // holds its pinned issuer, and the two with policy errors hold the pinned root. Four
    // certificates pass, so three is the least number and not an exact one.
    const std::vector<Case> cases = {
        {"root pinned", {*leaf, *intermediate, *root}, rootPin, SslPolicyErrors::None, true},
        {"leaf pinned (looked at after the authorities)",
         {*leaf, *intermediate, *root},
         leafPin,
         SslPolicyErrors::None,
         true},
        {"nothing pinned", {*leaf, *intermediate, *root}, std::string(64, 'a'), SslPolicyErrors::None, false},
        {"two certificates, issuer pinned", {*leaf, *intermediate}, intermediatePin, SslPolicyErrors::None, false},
        {"name mismatch",
         {*leaf, *intermediate, *root},
         rootPin,
         SslPolicyErrors::RemoteCertificateNameMismatch,
         false},
        {"untrusted chain",
         {*leaf, *intermediate, *root},
         rootPin,
         SslPolicyErrors::RemoteCertificateChainErrors,
         false},
        {"an elliptic-curve key before the pinned one",
         {*leaf, *intermediate, ec, *root},
         rootPin,
         SslPolicyErrors::None,
         true},
        {"an elliptic-curve key after the pinned one",
         {*leaf, *intermediate, *root, ec},
         rootPin,
         SslPolicyErrors::None,
         true},
        {"an elliptic-curve authority pinned", {*leaf, *intermediate, ec}, ecPin, SslPolicyErrors::None, true},
        {"an elliptic-curve authority pinned, chain untrusted",
         {*leaf, *intermediate, ec},
         ecPin,
         SslPolicyErrors::RemoteCertificateChainErrors,
         false},
    };
    for (const auto& c : cases) {
        Pin(c.pin);
        EXPECT_EQ(CerCheck_Util::ValidCertificate(*sender, &*leaf, c.chain, c.errors), c.accepted) << c.name;
    }
}

TEST_F(CerCheckChain, TheLocalServersChainOfEllipticCurveKeysPassesByThePinOfAnyOfThem) {
    // The chain the local server makes by default: P-256 keys only. Each key's pin is the one the server hands out.
    const auto pki = gameserver::LocalPki::Generate({"localhost"}, {"127.0.0.1"});
    const std::vector<https::Certificate> chain{https::Certificate::FromPem(pki.LeafPem).at(0),
                                                https::Certificate::FromPem(pki.IntermediatePem).at(0),
                                                https::Certificate::FromPem(pki.RootPem).at(0)};
    const auto sender = https::HttpsRequest::Create("https://127.0.0.1/svrconfig.json");
    // Each pin is set alone, so every one of the three keys must be enough by itself.
    for (const std::string* pin : {&pki.RootPin, &pki.IntermediatePin, &pki.LeafPin}) {
        Pin(*pin);
        EXPECT_TRUE(CerCheck_Util::ValidCertificate(*sender, &chain[0], chain, SslPolicyErrors::None)) << *pin;
    }
    // The pin of another chain's root, of the same kind of key, is not one of them.
    Pin(rootPin);
    EXPECT_FALSE(CerCheck_Util::ValidCertificate(*sender, &chain[0], chain, SslPolicyErrors::None));
    // A newly made P-256 key: being of the same kind as the chain's keys is not enough without the
    // matching fingerprint.
    Pin(realtime::TlsPins::FingerprintOfDer(EcCertificate().RawData()));
    EXPECT_FALSE(CerCheck_Util::ValidCertificate(*sender, &chain[0], chain, SslPolicyErrors::None));
}

TEST_F(CerCheckChain, PinsCompareExactly) {
    Pin(rootPin);
    EXPECT_TRUE(CerCheck_Util::CAMatched(rootPin));
    std::string upper = rootPin;
    // The cast to unsigned char is needed because std::toupper is undefined for negative values.
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // The same digits in upper case are refused, so a pin has to be configured in the lower case
    // that byte2str() writes.
    EXPECT_FALSE(CerCheck_Util::CAMatched(upper));
    EXPECT_FALSE(CerCheck_Util::CAMatched(""));  // unused places match nothing
}

}  // namespace
