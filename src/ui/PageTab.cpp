/*
 * Puts the header at minus the notch offset, keeping its x, under the simulated notch.
 */
#include "ui/PageTab.h"

#include "design/DesignData.h"
#include "design/GameSettings.h"

void PageTab::Start() {
    const GameSettings& settings = DesignData::Settings();
    if (header && settings.useDebugNotch)
        header->SetAnchoredPosition({header->anchoredPosition().x, -settings.notchOffset});
}
