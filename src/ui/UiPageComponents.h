#pragma once

// Makes the UI manager, the pages, tabs, popups and the flash known to the scene file, with the
// methods their buttons call; RegisterGameContent calls it.
void RegisterUiPageComponents();
