/*
 * Applies the shop's selection to the rig once, at start.
 */
#include "content/AvatarChoice.h"

#include "shop/gameplay.h"

namespace velquora {

void AvatarChoice::start() {
    const ObjectRef rig = gameObject();
    const ObjectRef selected = rig.child(gameplay::count);
    if (!selected) return;
    selected.show();
    for (int index = 0; index < rig.childCount(); ++index) {
        const ObjectRef slot = rig.child(index);
        if (slot == selected) continue;
        // With count 2 of four models, slots 0, 1 and 3 lose look and body but keep their own
        // active state.
        slot.childNamed("Model").hide();
        slot.collider().setEnabled(false);
    }
}

}  // namespace velquora
