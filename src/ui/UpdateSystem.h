// The frame dispatcher: calls OnUpdate, OnFixedUpdate and OnLateUpdate of the registered
// RegisterSystem objects, in registration order, each at most once per frame however often it
// registered. The platform has no separate physics step, so the fixed-update list runs every
// frame right after the update list.
#pragma once

#include <vector>

#include "engine/Singleton.h"

class RegisterSystem;

class UpdateSystem : public engine::Singleton<UpdateSystem> {
public:
    std::vector<RegisterSystem*> OnUpdates;
    std::vector<RegisterSystem*> OnFixedUpdates;
    std::vector<RegisterSystem*> OnLatedUpdates;
    int UpdateCount = 0;
    int FixedCount = 0;
    int LatedCount = 0;

    // Adding an object already in the list, or removing one that is not, changes nothing.
    void RegisterUpdate(RegisterSystem* o) { Add(OnUpdates, UpdateCount, o); }
    void RemoveUpdate(RegisterSystem* o) { Remove(OnUpdates, UpdateCount, o); }
    void RegisterFixedUpdate(RegisterSystem* o) { Add(OnFixedUpdates, FixedCount, o); }
    void RemoveFixedUpdate(RegisterSystem* o) { Remove(OnFixedUpdates, FixedCount, o); }
    void RegisterLatedUpdate(RegisterSystem* o) { Add(OnLatedUpdates, LatedCount, o); }
    void RemoveLatedUpdate(RegisterSystem* o) { Remove(OnLatedUpdates, LatedCount, o); }

    void Update() override;
    void LateUpdate() override;

private:
    static void Add(std::vector<RegisterSystem*>& list, int& count, RegisterSystem* o);
    static void Remove(std::vector<RegisterSystem*>& list, int& count, RegisterSystem* o);
    enum class Pass { Update, Fixed, Late };
    static void Dispatch(const std::vector<RegisterSystem*>& list, const int& count, Pass pass);
};
