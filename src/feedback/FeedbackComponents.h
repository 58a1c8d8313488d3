#pragma once

// Makes the audio and haptics components known to the scene file; RegisterGameContent calls it.
void RegisterFeedbackComponents();
