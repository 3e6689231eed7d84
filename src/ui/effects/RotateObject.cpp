// The steady spin, one step a frame.
#include "ui/effects/RotateObject.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "progress/Contains.h"

void RotateObject::Update() {
    if (Contains::IsReduceAnimation()) return;
    engine::Transform& t = transform();
    t.SetLocalRotation(t.localRotation() + z * speed * engine::Time::deltaTime());
}
