#include "ui/PageTab.h"

#include "core/DesignData.h"
#include "core/GameSettings.h"

void PageTab::Start() {
    const GameSettings& settings = DesignData::Settings();
    if (header && settings.useDebugNotch) header->anchoredPosition.y = -settings.notchOffset;
}
