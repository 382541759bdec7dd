/*
 * Brings the offline notice to the front again at each Show, even when it is already up.
 */
#include "game/overlays/NetWorkPanel.h"

void NetWorkPanel::Show() {
    UiBase::Show();
    SetPanelFirst();
}
