/*
 * Builds a three-certificate TLS chain with OpenSSL and can bring back one kept on disk.
 * LoadOrGenerate asks Load first; Load checks the file's mode and hands its text to ReadKept,
 * which accepts the chain or gives a reason in `why`. On a refusal Generate works from the root
 * down, since each certificate needs its issuer's name, key identifier and signing key. The file's
 * order (leaf, intermediate, root, leaf key) is shared by LoadOrGenerate, which writes it, and
 * ReadKept, which reads certificates by position.
 */
#include "tools/gameserver/LocalPki.h"

#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <sys/stat.h>

#include <ctime>
#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/engine/core/Log.h"
#include "platform/realtime/TlsPins.h"
#include "platform/securestore/PrivateFile.h"

namespace gameserver {

namespace {

using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using CertPtr = std::unique_ptr<X509, decltype(&X509_free)>;

// Turns an OpenSSL failure into the exception that Generate promises. Callers pass the finished
// comparison because OpenSSL's success values differ: a positive number, exactly 1 or a non-null
// pointer.
void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("certificate generation failed: ") + what);
}

// An RSA 2048 key of `primes` primes. Three make the key in about a third of two's time, and its public half,
// all that a client checks a signature with or pins, is an RSA 2048 key like any other.
KeyPtr NewRsaKey(unsigned primes = 2) {
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr),
                                                                    &EVP_PKEY_CTX_free);
    // The order matters: the size and the number of primes can be set only on a context already
    // initialised for key generation, and && stops at the first step that fails.
    Check(ctx != nullptr && EVP_PKEY_keygen_init(ctx.get()) > 0 &&
              EVP_PKEY_CTX_set_rsa_keygen_bits(ctx.get(), 2048) > 0 &&
              EVP_PKEY_CTX_set_rsa_keygen_primes(ctx.get(), static_cast<int>(primes)) > 0,
          "key");
    EVP_PKEY* made = nullptr;
    Check(EVP_PKEY_keygen(ctx.get(), &made) > 0 && made != nullptr, "key");
    return KeyPtr(made, &EVP_PKEY_free);
}

// P-256: made in a fraction of an RSA key's time, at a strength (128 bits) above RSA 2048's, and a handshake's
// signature costs the server far less.
KeyPtr NewKey(LocalPki::Keys keys) {
    if (keys == LocalPki::Keys::AllRsa) return NewRsaKey();
    // A null result is held without harm, as unique_ptr does not call its deleter on null; the
    // check below then throws.
    KeyPtr key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    Check(key != nullptr, "key");
    return key;
}

// What a server certificate's key may be used for: an RSA key also enciphers the session key of the handshakes
// that have it do so.
std::string LeafKeyUsage(LocalPki::Keys keys) {
    // A P-256 key signs but does not encipher, so keyEncipherment is named for RSA alone.
    return keys == LocalPki::Keys::AllRsa ? "critical,digitalSignature,keyEncipherment" : "critical,digitalSignature";
}

// Adds one extension given in OpenSSL's configuration syntax, where a leading "critical," sets the
// critical flag. The context carries both certificates because "hash" is computed from the
// subject's public key and "keyid" is taken from the issuer.
void AddExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    Check(ext != nullptr, "extension");
    // X509_add_ext stores a copy, at the end for -1, so this function still owns `ext` and frees
    // it.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// Returns a certificate that is filled in but not signed: the caller adds its remaining extensions
// and calls Sign last. A null `issuer` makes it self-issued, as for the root.
CertPtr NewCert(EVP_PKEY* key, const std::string& commonName, const std::string& organisation, X509* issuer) {
    CertPtr cert(X509_new(), &X509_free);
    Check(cert != nullptr, "certificate");
    // The field counts from zero, so 2 means X.509 version 3, the one that allows extensions.
    X509_set_version(cert.get(), 2);
    unsigned char serial[16];
    Check(RAND_bytes(serial, sizeof serial) == 1, "serial");
    // Clearing the top bit keeps the number below 2^127, so it encodes in at most 16 bytes without
    // a leading zero byte: a first byte of 0xFF becomes 0x7F.
    serial[0] &= 0x7F;
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    Check(bn != nullptr, "serial");
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
    BN_free(bn);
    // Starting an hour back lets a client whose clock runs slightly behind accept the certificate
    // at once.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 365L * 24 * 3600);
    // The public key must be in place before the extensions below, as the subject key identifier
    // is a hash of it.
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(organisation.c_str()),
                               -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(commonName.c_str()),
                               -1, -1, 0);
    X509* signer = issuer != nullptr ? issuer : cert.get();
    // Chain building matches this name with the signer's subject. For a self-issued certificate
    // the two entries above must therefore already be in.
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    AddExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    // Copies the issuer's subject key identifier, so the issuer must already have its own;
    // "always" makes a missing one an error. The root has no issuer above it to point to.
    if (issuer != nullptr) AddExtension(cert.get(), signer, NID_authority_key_identifier, "keyid:always");
    return cert;
}

// The signature covers the whole certificate body, so extensions have to be added before this
// call. `key` is the issuer's private key, or the root's own for the root.
void Sign(X509* cert, EVP_PKEY* key) { Check(X509_sign(cert, key, EVP_sha256()) > 0, "signature"); }

std::string CertPem(X509* cert) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    Check(bio && PEM_write_bio_X509(bio.get(), cert) == 1, "PEM");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    // `data` points into the BIO's own buffer, so the text is copied out before the BIO is freed
    // on return.
    return std::string(data, static_cast<std::size_t>(size));
}

std::string KeyPem(EVP_PKEY* key) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    // No cipher and no passphrase are given, so ReadKept can parse the result without asking for
    // one.
    Check(bio && PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1, "key PEM");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

using BioPtr = std::unique_ptr<BIO, decltype(&BIO_free)>;

BioPtr ReadBio(const std::string& text) {
    // The BIO reads the string in place without copying it, so `text` must outlive the BIO.
    return BioPtr(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())), &BIO_free);
}

// The kept chain, or the reason it cannot be used.
std::optional<LocalPki> ReadKept(const std::string& text, const std::vector<std::string>& dnsNames,
                                 const std::vector<std::string>& ipAddresses, std::string& why) {
    auto bio = ReadBio(text);
    std::vector<CertPtr> certs;
    // Stops at three certificates or at the first failed read, which is also how the end of the
    // text shows. The positions are leaf, intermediate, root.
    while (certs.size() < 3) {
        CertPtr cert(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr), &X509_free);
        if (!cert) break;
        certs.push_back(std::move(cert));
    }
    // A second reader starts from the top because the first has consumed text; the PEM reader
    // passes over the certificates until it meets a private key.
    auto keyBio = ReadBio(text);
    KeyPtr key(PEM_read_bio_PrivateKey(keyBio.get(), nullptr, nullptr, nullptr), &EVP_PKEY_free);
    if (certs.size() != 3 || !key) {
        why = "it does not hold three certificates and a key";
        return std::nullopt;
    }
    X509* leaf = certs[0].get();
    if (X509_check_private_key(leaf, key.get()) != 1) {
        why = "its key is not the server certificate's";
        return std::nullopt;
    }
    std::time_t soon = std::time(nullptr) + LocalPki::KeptValiditySeconds;
    // X509_cmp_time gives 0 on an error, so an unreadable date is refused along with an early one.
    // A certificate with 23 hours left is refused, one with 25 hours is used.
    if (X509_cmp_time(X509_get0_notAfter(leaf), &soon) <= 0) {
        why = "its server certificate ends within a day";
        return std::nullopt;
    }
    for (const auto& dns : dnsNames) {
        // Only 1 means a match; 0 is no match and a negative value an error. The certificate may
        // hold more names than were asked for.
        if (X509_check_host(leaf, dns.c_str(), dns.size(), 0, nullptr) != 1) {
            why = "its server certificate does not name " + dns;
            return std::nullopt;
        }
    }
    for (const auto& ip : ipAddresses) {
        if (X509_check_ip_asc(leaf, ip.c_str(), 0) != 1) {
            why = "its server certificate does not name " + ip;
            return std::nullopt;
        }
    }
    // The leaf must be signed by the intermediate and the intermediate by the root, as Generate makes them.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> interKey(X509_get_pubkey(certs[1].get()), &EVP_PKEY_free);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> rootKey(X509_get_pubkey(certs[2].get()), &EVP_PKEY_free);
    // The null checks come first so that X509_verify is reached only with both keys present.
    if (!interKey || !rootKey || X509_verify(leaf, interKey.get()) != 1 ||
        X509_verify(certs[1].get(), rootKey.get()) != 1) {
        why = "its certificates do not form a chain";
        return std::nullopt;
    }
    // The PEM texts are written again from the parsed objects, and the same fields are filled as
    // in Generate, so a caller cannot tell a kept chain from a new one by its shape.
    LocalPki pki;
    pki.LeafPem = CertPem(leaf);
    pki.IntermediatePem = CertPem(certs[1].get());
    pki.RootPem = CertPem(certs[2].get());
    pki.LeafKeyPem = KeyPem(key.get());
    pki.ChainPem = pki.LeafPem + pki.IntermediatePem;
    pki.RootPin = realtime::TlsPins::FingerprintOf(*certs[2]);
    pki.IntermediatePin = realtime::TlsPins::FingerprintOf(*certs[1]);
    pki.LeafPin = realtime::TlsPins::FingerprintOf(*leaf);
    return pki;
}

}  // namespace

std::optional<LocalPki> LocalPki::Load(const std::filesystem::path& file, const std::vector<std::string>& dnsNames,
                                       const std::vector<std::string>& ipAddresses, std::string& why) {
    struct stat info {};
    // Any failure of stat, not just a missing file, is reported as there being none.
    if (::stat(file.c_str(), &info) != 0) {
        why = "there is none yet";
        return std::nullopt;
    }
    // The octal mask covers the group's and others' permission bits: mode 0600 leaves 0 and
    // passes, mode 0640 leaves 040 and is refused.
    if ((info.st_mode & 077) != 0) {
        why = "it is open to others than its owner";
        return std::nullopt;
    }
    try {
        const auto text = securestore::PrivateFile::Read(file);
        if (text) return ReadKept(*text, dnsNames, ipAddresses, why);
        why = "there is none yet";
    } catch (const std::runtime_error& e) {
        // A read error becomes a reason like the rest, so that LoadOrGenerate can go on to make a
        // new chain.
        why = e.what();
    }
    return std::nullopt;
}

LocalPki LocalPki::LoadOrGenerate(const std::filesystem::path& file, const std::vector<std::string>& dnsNames,
                                  const std::vector<std::string>& ipAddresses, const std::string& organisation,
                                  Keys keys) {
    std::string why;
    if (auto kept = Load(file, dnsNames, ipAddresses, why)) return *kept;
    const std::string line = "gameserver: a new local authority is made for " + file.string() + ": " + why;
    // This compares the exact text that Load sets, so the two must change together. A first start
    // is ordinary and logged plainly; any other reason replaces a file that was there, hence the
    // warning.
    if (why == "there is none yet") {
        engine::Debug::Log(line);
    } else {
        engine::Debug::LogWarning(line);
    }
    auto pki = Generate(dnsNames, ipAddresses, organisation, keys);
    try {
        // Leaf, intermediate, root, then key: ReadKept takes the certificates by this order.
        securestore::PrivateFile::Write(file, pki.ChainPem + pki.RootPem + pki.LeafKeyPem);
    } catch (const std::runtime_error& e) {
        // A failed write is only a warning, as the chain in memory still serves this run;
        // exceptions from Generate, outside the try, do reach the caller.
        engine::Debug::LogWarning(std::string("gameserver: the local authority is not kept: ") + e.what());
    }
    return pki;
}

LocalPki LocalPki::Generate(const std::vector<std::string>& dnsNames, const std::vector<std::string>& ipAddresses,
                            const std::string& organisation, Keys keys) {
    // The root's key signs the two certificates below it and is not kept: an RSA one has three primes, which make
    // it quicker.
    auto rootKey = keys == Keys::AllRsa ? NewRsaKey(3) : NewKey(keys);
    auto root = NewCert(rootKey.get(), organisation + " root", organisation, nullptr);
    AddExtension(root.get(), root.get(), NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(root.get(), root.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    Sign(root.get(), rootKey.get());

    auto interKey = NewKey(keys);
    auto inter = NewCert(interKey.get(), organisation + " intermediate", organisation, root.get());
    // pathlen:0 lets the intermediate sign server certificates but no further authority below it.
    AddExtension(inter.get(), root.get(), NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
    AddExtension(inter.get(), root.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    // Signed with the root's key, not the intermediate's own, matching the issuer passed to
    // NewCert.
    Sign(inter.get(), rootKey.get());

    auto leafKey = NewKey(keys);
    // The first DNS name wins, then the first address, then the fixed word; the defaults give
    // "localhost".
    const std::string commonName = dnsNames.empty() ? (ipAddresses.empty() ? "server" : ipAddresses[0]) : dnsNames[0];
    auto leaf = NewCert(leafKey.get(), commonName, organisation, inter.get());
    AddExtension(leaf.get(), inter.get(), NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(leaf.get(), inter.get(), NID_key_usage, LeafKeyUsage(keys));
    AddExtension(leaf.get(), inter.get(), NID_ext_key_usage, "serverAuth");
    std::string altNames;
    for (const auto& dns : dnsNames) altNames += (altNames.empty() ? "DNS:" : ",DNS:") + dns;
    for (const auto& ip : ipAddresses) altNames += (altNames.empty() ? "IP:" : ",IP:") + ip;
    if (!altNames.empty()) AddExtension(leaf.get(), inter.get(), NID_subject_alt_name, altNames);
    Sign(leaf.get(), interKey.get());

    // Only the leaf's private key is copied out; the root's and intermediate's are freed on
    // return, so no other certificate can be issued under this chain later.
    LocalPki pki;
    pki.RootPem = CertPem(root.get());
    pki.IntermediatePem = CertPem(inter.get());
    pki.LeafPem = CertPem(leaf.get());
    pki.LeafKeyPem = KeyPem(leafKey.get());
    pki.ChainPem = pki.LeafPem + pki.IntermediatePem;
    pki.RootPin = realtime::TlsPins::FingerprintOf(*root);
    pki.IntermediatePin = realtime::TlsPins::FingerprintOf(*inter);
    pki.LeafPin = realtime::TlsPins::FingerprintOf(*leaf);
    return pki;
}

}  // namespace gameserver
