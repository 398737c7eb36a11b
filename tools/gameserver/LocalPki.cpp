#include "tools/gameserver/LocalPki.h"

#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

#include "platform/realtime/TlsPins.h"

namespace gameserver {

namespace {

using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using CertPtr = std::unique_ptr<X509, decltype(&X509_free)>;

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("certificate generation failed: ") + what);
}

KeyPtr NewKey() {
    KeyPtr key(EVP_RSA_gen(2048), &EVP_PKEY_free);
    Check(key != nullptr, "key");
    return key;
}

void AddExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    Check(ext != nullptr, "extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

CertPtr NewCert(EVP_PKEY* key, const std::string& commonName, const std::string& organisation, X509* issuer) {
    CertPtr cert(X509_new(), &X509_free);
    Check(cert != nullptr, "certificate");
    X509_set_version(cert.get(), 2);
    unsigned char serial[16];
    Check(RAND_bytes(serial, sizeof serial) == 1, "serial");
    serial[0] &= 0x7F;
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    Check(bn != nullptr, "serial");
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
    BN_free(bn);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 365L * 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(organisation.c_str()),
                               -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(commonName.c_str()),
                               -1, -1, 0);
    X509* signer = issuer != nullptr ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    AddExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    if (issuer != nullptr) AddExtension(cert.get(), signer, NID_authority_key_identifier, "keyid:always");
    return cert;
}

void Sign(X509* cert, EVP_PKEY* key) { Check(X509_sign(cert, key, EVP_sha256()) > 0, "signature"); }

std::string CertPem(X509* cert) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    Check(bio && PEM_write_bio_X509(bio.get(), cert) == 1, "PEM");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

std::string KeyPem(EVP_PKEY* key) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    Check(bio && PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1, "key PEM");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

}  // namespace

LocalPki LocalPki::Generate(const std::vector<std::string>& dnsNames, const std::vector<std::string>& ipAddresses,
                            const std::string& organisation) {
    auto rootKey = NewKey();
    auto root = NewCert(rootKey.get(), organisation + " root", organisation, nullptr);
    AddExtension(root.get(), root.get(), NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(root.get(), root.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    Sign(root.get(), rootKey.get());

    auto interKey = NewKey();
    auto inter = NewCert(interKey.get(), organisation + " intermediate", organisation, root.get());
    AddExtension(inter.get(), root.get(), NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
    AddExtension(inter.get(), root.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    Sign(inter.get(), rootKey.get());

    auto leafKey = NewKey();
    const std::string commonName = dnsNames.empty() ? (ipAddresses.empty() ? "server" : ipAddresses[0]) : dnsNames[0];
    auto leaf = NewCert(leafKey.get(), commonName, organisation, inter.get());
    AddExtension(leaf.get(), inter.get(), NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(leaf.get(), inter.get(), NID_key_usage, "critical,digitalSignature,keyEncipherment");
    AddExtension(leaf.get(), inter.get(), NID_ext_key_usage, "serverAuth");
    std::string altNames;
    for (const auto& dns : dnsNames) altNames += (altNames.empty() ? "DNS:" : ",DNS:") + dns;
    for (const auto& ip : ipAddresses) altNames += (altNames.empty() ? "IP:" : ",IP:") + ip;
    if (!altNames.empty()) AddExtension(leaf.get(), inter.get(), NID_subject_alt_name, altNames);
    Sign(leaf.get(), interKey.get());

    LocalPki pki;
    pki.RootPem = CertPem(root.get());
    pki.IntermediatePem = CertPem(inter.get());
    pki.LeafPem = CertPem(leaf.get());
    pki.LeafKeyPem = KeyPem(leafKey.get());
    pki.ChainPem = pki.LeafPem + pki.IntermediatePem;
    pki.RootPin = realtime::TlsPins::FingerprintOfPem(pki.RootPem);
    pki.IntermediatePin = realtime::TlsPins::FingerprintOfPem(pki.IntermediatePem);
    pki.LeafPin = realtime::TlsPins::FingerprintOfPem(pki.LeafPem);
    return pki;
}

}  // namespace gameserver
