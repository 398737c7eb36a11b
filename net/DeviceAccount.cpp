#include "net/DeviceAccount.h"

#include "app/log/Debugger.h"
#include "net/NetSettings.h"
#include "platform/securestore/SecureStore.h"

namespace {

// A store of the app's own server written before the user id was kept beside the credential gets the player
// record's id, the id of the last login (a login rewrites both), before a login elsewhere rewrites the record.
void KeepTheRecordsIdBesideAnOldCredential(const std::string& recordUserId) {
    if (recordUserId.empty()) return;
    securestore::SecureStore own(NetSettings::CredentialPath(std::string()));
    if (!own.Get(DeviceAccount::CredentialKey) || own.Get(DeviceAccount::UserKey)) return;
    if (!own.Set(DeviceAccount::UserKey, recordUserId))
        AppUtilities::Debugger::Warn("DeviceAccount: the user id was not kept beside the stored credential");
}

}  // namespace

DeviceAccount DeviceAccount::ForLogin(const std::string& recordUserId) {
    KeepTheRecordsIdBesideAnOldCredential(recordUserId);
    const securestore::SecureStore store(NetSettings::CredentialPath());
    DeviceAccount account;
    account.Credential = store.Get(CredentialKey).value_or("");
    if (const auto kept = store.Get(UserKey)) {
        account.UserId = *kept;
    } else if (NetSettings::AccountServer.empty()) {
        account.UserId = recordUserId;
    }
    return account;
}

bool DeviceAccount::Keep(const std::string& userId, const std::string& issuedCredential) {
    securestore::SecureStore store(NetSettings::CredentialPath());
    const auto keptUser = store.Get(UserKey);
    const auto keptCredential = store.Get(CredentialKey);
    bool kept = true;
    if (issuedCredential.empty()) {
        // A login with the kept credential: its user id goes beside it, once, in a store without one.
        if (keptCredential && !keptUser) kept = store.Set(UserKey, userId);
    } else if (keptCredential && !keptUser && *keptCredential != issuedCredential) {
        kept = store.Set({{UnclaimedKey, *keptCredential}, {UserKey, userId}, {CredentialKey, issuedCredential}});
    } else {
        kept = store.Set({{UserKey, userId}, {CredentialKey, issuedCredential}});
    }
    if (!kept) AppUtilities::Debugger::Warn("DeviceAccount: the account of player {0} was not kept", userId);
    return kept;
}
