#pragma once

// Makes the debug tools known to the scene file; RegisterGameContent calls it.
void RegisterDebugComponents();
