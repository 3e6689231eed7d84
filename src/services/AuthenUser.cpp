// Anonymous sign-in on the configured store; a hosted account is kept in the preference store
// so the player keeps the same user id (and records) from run to run.
#include "services/AuthenUser.h"

#include "engine/Prefs.h"
#include "services/HostedLeaderBoard.h"

namespace {
constexpr const char* kUid = "HostedUid";
constexpr const char* kToken = "HostedToken";
constexpr const char* kServer = "HostedServer";
}  // namespace

void AuthenUser::Awake() {
    Singleton::Awake();
}

void AuthenUser::Start() {
    InitializeHosted();
}

void AuthenUser::InitializeHosted() {
    AnonymosSingin();
}

void AuthenUser::AnonymosSingin() {
    if (user || signing_) return;
    BoardStore* store = HostedLeaderBoard::Store();
    if (!store) return;
    if (store->IsHosted()) {
        const std::string server = HostedLeaderBoard::ServerUrl();
        if (engine::Prefs::GetString(kServer, "") == server && !engine::Prefs::GetString(kUid, "").empty()) {
            user =
                BoardStore::Account{engine::Prefs::GetString(kUid, ""), engine::Prefs::GetString(kToken, "")};
            return;
        }
    }
    signing_ = true;
    const bool hosted = store->IsHosted();
    // The store outlives the scene: the answer finds the manager of the moment, if any.
    store->SignIn([hosted](std::optional<BoardStore::Account> account) {
        AuthenUser* self = AuthenUser::Instance();
        if (self) self->signing_ = false;
        if (!account || !self) return;
        self->user = account;
        if (hosted) {
            engine::Prefs::SetString(kServer, HostedLeaderBoard::ServerUrl());
            engine::Prefs::SetString(kUid, account->uid);
            engine::Prefs::SetString(kToken, account->token);
        }
    });
}
