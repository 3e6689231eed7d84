// The frame dispatcher.
#include "ui/UpdateSystem.h"

#include <algorithm>

#include "ui/RegisterSystem.h"

// Keeps three lists of raw pointers, each paired with a count that Add and Remove change together
// with the list, and walks them through Dispatch from the two frame hooks. The lists own nothing,
// so an object must be removed before it is destroyed.
void UpdateSystem::Add(std::vector<RegisterSystem*>& list, int& count, RegisterSystem* o) {
    if (o == nullptr || std::find(list.begin(), list.end(), o) != list.end()) return;
    list.push_back(o);
    ++count;
}

void UpdateSystem::Remove(std::vector<RegisterSystem*>& list, int& count, RegisterSystem* o) {
    auto it = std::find(list.begin(), list.end(), o);
    if (it == list.end()) return;
    list.erase(it);
    --count;
}

// The count comes by reference, so it is read afresh at each step: an object appended to this list
// during the pass is still reached in it.
void UpdateSystem::Dispatch(const std::vector<RegisterSystem*>& list, const int& count, Pass pass) {
    // By index and re-checking the bounds: a callee may switch itself or others off mid-pass.
    for (int i = 0; i < count && i < static_cast<int>(list.size()); ++i) {
        RegisterSystem* o = list[static_cast<size_t>(i)];
        switch (pass) {
            case Pass::Update:
                o->OnUpdate();
                break;
            case Pass::Fixed:
                o->OnFixedUpdate();
                break;
            case Pass::Late:
                o->OnLateUpdate();
                break;
        }
    }
}

void UpdateSystem::Update() {
    Dispatch(OnUpdates, UpdateCount, Pass::Update);
    Dispatch(OnFixedUpdates, FixedCount, Pass::Fixed);
}

void UpdateSystem::LateUpdate() {
    Dispatch(OnLatedUpdates, LatedCount, Pass::Late);
}
