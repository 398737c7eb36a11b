/*
 * Checks that a certificate chain kept in a file is taken up again while it is usable and replaced
 * when it is not, and that freshly generated chains have the expected key kinds and root
 * signature. The file tests share one folder per process and delete their file first, so the first
 * load has to generate. Later loads are told apart by their pins: equal pins mean the kept chain
 * was read back, a different root pin means a new one was made.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "tools/gameserver/LocalPki.h"

using gameserver::LocalPki;

namespace {

// This process's folder, removed with what is in it when the process ends.
std::filesystem::path TempFolder() {
    // Built on the first call and shared by every later one, so the tests must use different file
    // names or remove their file first.
    static const struct Folder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("lumora-pki-" + std::to_string(::getpid()));
        Folder() { std::filesystem::create_directories(path); }
        ~Folder() {
            // The overload taking an error code does not throw on a failed removal, which in a
            // destructor would end the process.
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } folder;
    return folder.path;
}

}  // namespace

TEST(LocalPki, KeptChainIsUsedAgainOwnerOnly) {
    const auto file = TempFolder() / "authority.pem";
    std::filesystem::remove(file);
    const auto first = LocalPki::LoadOrGenerate(file);
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type bits from the mode, leaving the permissions: 0600 is read and
    // write for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const auto second = LocalPki::LoadOrGenerate(file);
    EXPECT_EQ(second.RootPin, first.RootPin);
    EXPECT_EQ(second.IntermediatePin, first.IntermediatePin);
    EXPECT_EQ(second.ChainPem, first.ChainPem);
    EXPECT_EQ(second.LeafKeyPem, first.LeafKeyPem);
}

TEST(LocalPki, EachKindOfChainHasItsKeysAndTheRootSignsTheIntermediate) {
    const auto read = [](const std::string& pem) {
        // The BIO reads the string's own bytes without copying them, so the string must outlive
        // it; the parsed certificate does not depend on either.
        std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())),
                                                     &BIO_free);
        return std::unique_ptr<X509, decltype(&X509_free)>(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr),
                                                          &X509_free);
    };
    struct Case {
        LocalPki::Keys keys;
        int kind;
        int bits;
    };
    for (const Case& c :
         {Case{LocalPki::Keys::Ec, EVP_PKEY_EC, 256}, Case{LocalPki::Keys::AllRsa, EVP_PKEY_RSA, 2048}}) {
        const auto pki = LocalPki::Generate({"localhost"}, {"127.0.0.1"}, "Lumora local server", c.keys);
        const auto root = read(pki.RootPem);
        const auto intermediate = read(pki.IntermediatePem);
        const auto leaf = read(pki.LeafPem);
        ASSERT_TRUE(root && intermediate && leaf);
        std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(X509_get_pubkey(root.get()), &EVP_PKEY_free);
        ASSERT_TRUE(key);
        EXPECT_EQ(EVP_PKEY_get_base_id(key.get()), c.kind) << c.bits;
        EXPECT_EQ(EVP_PKEY_get_bits(key.get()), c.bits);
        // X509_verify gives 0 for a wrong signature and a negative value on an error, so only 1
        // passes.
        EXPECT_EQ(X509_verify(intermediate.get(), key.get()), 1) << c.bits;
        for (X509* below : {intermediate.get(), leaf.get()}) {
            std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> own(X509_get_pubkey(below), &EVP_PKEY_free);
            EXPECT_EQ(EVP_PKEY_get_base_id(own.get()), c.kind) << c.bits;
        }
    }
}

TEST(LocalPki, UnusableKeptChainIsMadeAnew) {
    struct Case {
        const char* name;
        // Run on the kept file between the two loads; rewriting the file leaves its mode alone, so
        // those cases differ in content only.
        std::function<void(const std::filesystem::path&)> spoil;
        std::vector<std::string> dnsNames;
    };
    const std::vector<Case> cases{
        {"readable by others",
         [](const auto& f) { std::filesystem::permissions(f, std::filesystem::perms(0644)); },
         {"localhost"}},
        {"not PEM", [](const auto& f) { std::ofstream(f, std::ios::trunc) << "garbage"; }, {"localhost"}},
        {"cut short",
         [](const auto& f) {
             std::ifstream in(f);
             std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
             // The text is read in full before this open empties the file; 3,001 bytes would leave
             // 1,500.
             std::ofstream(f, std::ios::trunc) << text.substr(0, text.size() / 2);
         },
         {"localhost"}},
        {"another name asked for", [](const auto&) {}, {"other.example"}},
    };
    for (const auto& c : cases) {
        const auto file = TempFolder() / "spoiled.pem";
        std::filesystem::remove(file);
        const auto kept = LocalPki::LoadOrGenerate(file);
        c.spoil(file);
        const auto made = LocalPki::LoadOrGenerate(file, c.dnsNames);
        EXPECT_NE(made.RootPin, kept.RootPin) << c.name;
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0) << c.name;
        EXPECT_EQ(info.st_mode & 0777, 0600u) << c.name;
        // A third load with the same names finds the replacement, which shows it was stored and
        // not just returned.
        EXPECT_EQ(LocalPki::LoadOrGenerate(file, c.dnsNames).RootPin, made.RootPin) << c.name;
    }
}
