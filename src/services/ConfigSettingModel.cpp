// The first-install settings' text form.
#include "services/ConfigSettingModel.h"

namespace {
// Builds a log text of the first-install settings, with B turning each flag into a word.
std::string B(bool v) {
    return v ? "True" : "False";
}
}  // namespace

// Lines are joined by "\n" with none after the last; Orient prints as its number, so 0 gives
// "Orient 0".
std::string ConfigSettingModel::ToString() const {
    return "IsSoundOn " + B(IsSoundOn) + "\nIsMusicOn " + B(IsMusicOn) + "\nIsNoti " + B(IsNoti) +
           "\nIsTouchEffect " + B(IsTouchEffect) + "\nIsTimeMode " + B(IsTimeMode) + "\nIsvegasCumulative " +
           B(IsvegasCumulative) + "\nOrient " + std::to_string(Orient) + "\nIsRightHanded " +
           B(IsRightHanded) + "\nIsUndo " + B(IsUndo) + "\nIscanHint " + B(IscanHint) + "\nIscanOneTouch " +
           B(IscanOneTouch) + "\nIs3Card " + B(Is3Card) + "\nIsNomoveAlert " + B(IsNomoveAlert) +
           "\nIsAutoComplete " + B(IsAutoComplete);
}
