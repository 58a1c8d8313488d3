#pragma once

// The main page's tabs, level cells, offline earnings, settings menu and tutorial, with the methods
// their buttons and animations call.
void RegisterMainPageComponents();
