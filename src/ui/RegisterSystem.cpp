// Joining and leaving the frame dispatcher's lists.
#include "ui/RegisterSystem.h"

#include "ui/UpdateSystem.h"

void RegisterSystem::OnEnable() {
    UpdateSystem* dispatcher = UpdateSystem::Instance();
    if (dispatcher == nullptr) return;
    if (IsRegisterUpdateSystem) dispatcher->RegisterUpdate(this);
    if (IsRegisterFixedUpdateSystem) dispatcher->RegisterFixedUpdate(this);
    if (IsReigisterLateUpdateSystem) dispatcher->RegisterLatedUpdate(this);
}

void RegisterSystem::OnDisable() {
    // The dispatcher may already be gone when the scene is torn down.
    UpdateSystem* dispatcher = UpdateSystem::Instance();
    if (dispatcher == nullptr) return;
    if (IsRegisterUpdateSystem) dispatcher->RemoveUpdate(this);
    if (IsRegisterFixedUpdateSystem) dispatcher->RemoveFixedUpdate(this);
    if (IsReigisterLateUpdateSystem) dispatcher->RemoveLatedUpdate(this);
}
