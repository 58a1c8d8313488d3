#pragma once

// The screen fits of the game camera and the follow's smoothing, free of any scene so they can be
// checked on their own.
class CameraMath {
public:
    // Vertical field of view for a portrait screen of width x height pixels: `iPhone6Fov` for 9:16 and
    // wider, growing linearly as the screen gets taller (it reaches `iPhoneXFov` at an aspect of 0.4625).
    static float FitFieldOfView(float iPhone6Fov, float iPhoneXFov, int width, int height);

    // Orthographic size (half the visible height in world units) that keeps `targetWidth` pixels across
    // at `pixelsToUnits` pixels per unit; screens wider than 16:9 keep the height of a 750x1334 screen.
    static float FitOrthographicSize(float targetWidth, float pixelsToUnits, int width, int height);

    // One critically damped smoothing step toward target without a speed limit; `velocity` carries
    // over between steps. Never overshoots: passing the target stops on it.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
};
