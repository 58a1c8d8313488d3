#pragma once

// What the pages ask of the game flow, which sits above every other game folder: the game manager
// implements it and is the current flow while it lives.
class IGameFlow {
public:
    // The live game flow, or null (before start-up, in tests without one).
    static IGameFlow* Current() { return current_; }

    virtual void LoadLevel() = 0;
    virtual void StartLevel() = 0;

protected:
    ~IGameFlow() = default;
    static void SetCurrent(IGameFlow* _flow) { current_ = _flow; }

private:
    static inline IGameFlow* current_ = nullptr;
};
