#pragma once

// Tells asset validation which record type each design file under "Settings" holds.
void RegisterDesignAssetKinds();
