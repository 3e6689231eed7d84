// The anonymous sign-in: the signed-in account whose user id keys the player's leaderboard
// records. A failed attempt leaves no user; the win dialog asks again at the next win.
#pragma once

#include <optional>

#include "engine/Singleton.h"
#include "services/BoardStore.h"

class AuthenUser : public engine::Singleton<AuthenUser> {
public:
    // The signed-in account, none until a sign-in succeeds.
    std::optional<BoardStore::Account> user;

    void Awake() override;
    void Start() override;
    // Takes the store and signs in (AnonymosSingin).
    void InitializeHosted();
    // Does nothing when signed in or while an attempt is under way.
    void AnonymosSingin();
    bool IsSigning() const { return signing_; }

private:
    bool signing_ = false;
};
