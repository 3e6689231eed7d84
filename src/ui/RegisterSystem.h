// An object called by the frame dispatcher (UpdateSystem) instead of having its own per-frame
// callbacks: while switched on it sits in the dispatcher's lists chosen by its three flags, and
// derived classes override OnUpdate, OnFixedUpdate and OnLateUpdate.
#pragma once

#include "engine/Component.h"

class RegisterSystem : public engine::Component {
public:
    bool IsRegisterUpdateSystem = true;
    bool IsRegisterFixedUpdateSystem = false;
    bool IsReigisterLateUpdateSystem = false;

    void OnEnable() override;
    void OnDisable() override;

    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnLateUpdate() {}
};
