#pragma once

// The tabs of the win, game-over and balloon pages and the balloons' reward components.
void RegisterEndPageComponents();
