/*
 * Draws small scenes offscreen and judges the renderer by the pixels that come back. A typical
 * test fills the fixture's scene with a camera, lights and primitives, then Draw() runs the
 * scene's frames, renders and reads the picture, 180 by 320 pixels with row 0 at the top. Colours
 * are compared within a tolerance, at fixed pixels or where PixelAt projects a world point. The
 * graphics context is shared by the whole program and RenderSettings::Active() is global, so what
 * one draw leaves in the framebuffer, or one case in the settings, meets the next unless it is
 * drawn over or reset.
 */
#include <GLES3/gl3.h>

#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "engine/assets/AssetTestSupport.h"
#include "engine/render/Blur.h"
#include "engine/render/Camera.h"
#include "engine/render/DemoScene.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTestSupport.h"

namespace eq {
namespace {

using demo::Colored;
using demo::Place;
using test::Brightness;

class RenderImageTest : public test::RenderFixture {
protected:
    Camera* AddCamera(glm::vec3 position, glm::vec3 euler) {
        GameObject* object = context.scene.CreateGameObject("Camera");
        object->transform()->SetPosition(position);
        object->transform()->SetEulerAngles(euler);
        return object->AddComponent<Camera>();
    }
    // Only the direction is set, as pitch and yaw in degrees; a test that cares about shadows or
    // strength sets them on the returned light.
    Light* AddLight(glm::vec3 euler) {
        GameObject* object = context.scene.CreateGameObject("Light");
        object->transform()->SetEulerAngles(euler);
        return object->AddComponent<Light>();
    }
    // Projects a world point through the camera and reads the pixel it lands on. With 320 rows,
    // screen y 0 becomes row 319. Nothing here clamps the result, so the point must project inside
    // the picture, and whatever stands nearer on the same line of sight is what gets read.
    glm::vec4 PixelAt(const Image& image, const Camera& camera, glm::vec3 world) {
        const glm::vec3 screen = camera.WorldToScreenPoint(world);
        // Screen points count from the bottom, image rows from the top.
        return image.At(static_cast<int>(screen.x), image.height - 1 - static_cast<int>(screen.y));
    }
};

TEST_F(RenderImageTest, DemoSceneIsNotBlankAndShowsTheSkyAtTheTop) {
    demo::BuildDemoScene(context.scene);
    const Image image = Draw();
    std::set<std::uint32_t> colors;
    // Packs red, green and blue into one integer and leaves alpha out, so the set counts distinct
    // visible colours: (255, 128, 0) becomes 255 + 128 * 256 = 33023. A blank frame would leave a
    // single entry.
    for (std::size_t i = 0; i < image.rgba.size(); i += 4)
        colors.insert(image.rgba[i] | image.rgba[i + 1] << 8 | image.rgba[i + 2] << 16);
    EXPECT_GT(colors.size(), 50u);

    // Straight above the camera's view centre the sky shows its top colour blended towards the horizon.
    const Material& sky = RenderSettings::Active().skybox;
    const glm::vec4 top = image.At(image.width / 2, 0);
    EXPECT_GT(top.b, top.r);
    // The top row is already a blend, so it need not equal topColor; it only has to lie closer to
    // it than bottomColor does.
    EXPECT_LT(glm::distance(glm::vec3(top), glm::vec3(sky.topColor)),
              glm::distance(glm::vec3(sky.bottomColor), glm::vec3(sky.topColor)));
}

// The sky is drawn first and the colour is not cleared under it: it must cover all of its camera's rect,
// whatever the frame before left there, stay inside that rect, and lie under the meshes.
TEST_F(RenderImageTest, TheSkyCoversItsRectUnderTheMeshes) {
    Camera* camera = AddCamera({0, 0, 0}, {0, 0, 0});
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = {1, 0, 0, 1};
    // Leaves a wholly red picture behind in the shared framebuffer. Nothing drawn later in this
    // test is red, so any red pixel in the second picture is one the sky failed to cover.
    ASSERT_TRUE(test::Near(Draw().At(0, 0), {1, 0, 0, 1}, 0.01f));

    camera->clearFlags = CameraClearFlags::Skybox;
    // The sky now has the right half, columns 90 to 179, and the second camera clears the left
    // half to blue. Blue in the left half then also shows that the sky did not spill out of its
    // rect.
    camera->rect = {0.5f, 0, 0.5f, 1};
    Camera* left = AddCamera({0, 0, 0}, {0, 0, 0});
    left->clearFlags = CameraClearFlags::SolidColor;
    left->backgroundColor = {0, 0, 1, 1};
    left->rect = {0, 0, 0.5f, 1};
    Material glow = Colored("Glow", {0, 1, 0, 1}, ShaderKind::Emissive);
    glow.emission = 1;
    // Straight ahead of both cameras: half of it shows in each half of the screen.
    Place(context.scene, PrimitiveType::Cube, {0, 0, 5}, glm::vec3(1), glow);
    const Image image = Draw();

    // Counts over the whole picture rather than sampling, since a gap in the sky could be a single
    // row or column at the rect's edge.
    int red = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) red += test::Near(image.At(x, y), {1, 0, 0, 1}, 0.1f) ? 1 : 0;
    EXPECT_EQ(red, 0) << "pixels left from the frame before";
    EXPECT_TRUE(test::Near(image.At(image.width / 8, image.height / 8), {0, 0, 1, 1}, 0.01f));
    // Column 157, row 40: inside the sky's rect and well away from the cube in its middle.
    const glm::vec4 sky = image.At(image.width * 7 / 8, image.height / 8);
    EXPECT_FALSE(test::Near(sky, {0, 0, 1, 1}, 0.1f));
    EXPECT_GT(sky.b, sky.r);
    // Column 135 is the middle of the right camera's rect, where the cube stands straight ahead.
    // Sky here would mean that it was drawn over the mesh.
    EXPECT_TRUE(test::Near(image.At(image.width * 3 / 4, image.height / 2), {0, 1, 0, 1}, 0.02f));
}

TEST_F(RenderImageTest, SolidColorClearFillsTheCameraRect) {
    Camera* camera = AddCamera({0, 0, 0}, {0, 0, 0});
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = {1, 0, 0, 1};
    // Covers columns 90 to 179 only, so the samples below at columns 45 and 135 fall on either
    // side of the boundary.
    camera->rect = {0.5f, 0, 0.5f, 1};
    Camera* back = AddCamera({0, 0, 0}, {0, 0, 0});
    back->clearFlags = CameraClearFlags::SolidColor;
    back->backgroundColor = {0, 0, 1, 1};
    back->depth = -1;  // drawn first, under the red half
    const Image image = Draw();
    EXPECT_TRUE(test::Near(image.At(image.width / 4, image.height / 2), {0, 0, 1, 1}, 0.01f));
    EXPECT_TRUE(test::Near(image.At(image.width * 3 / 4, image.height / 2), {1, 0, 0, 1}, 0.01f));
}

TEST_F(RenderImageTest, LitCubeIsBrighterOnItsLitSide) {
    AddCamera({0, 0, 0}, {0, 0, 0});
    AddLight({0, 90, 0});  // shining towards +x: faces turned to -x are lit
    // The 45 degree turn points an edge of the cube at the camera, so two faces show side by side.
    // The left one looks towards -x and -z and catches the light; the right one looks towards +x
    // and -z, away from it.
    Place(context.scene, PrimitiveType::Cube, {0, 0, 3}, glm::vec3(1), Colored("White", glm::vec4(1)),
          {0, 45, 0});
    const Image image = Draw();
    // Columns 81 and 99 of 180, nine to either side of the edge in the middle.
    const float left = Brightness(image.At(image.width * 45 / 100, image.height / 2));
    const float right = Brightness(image.At(image.width * 55 / 100, image.height / 2));
    EXPECT_GT(left, right + 0.3f);
    // The dark side still gets the ambient light.
    EXPECT_GT(right, 0.2f);
}

TEST_F(RenderImageTest, FogBlendsDistantObjectsTowardsTheFogColour) {
    // The linear mode goes by start and end, the two exponential ones by density; the values a
    // mode does not use are left at 0.
    struct Case {
        FogMode mode;
        float density, start, end;
    };
    for (const Case& c : {Case{FogMode::Linear, 0, 2, 30}, Case{FogMode::Exponential, 0.06f, 0, 0},
                          Case{FogMode::ExponentialSquared, 0.05f, 0, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Each case gets a scene and renderer of its own, so the cubes of the case before are not
        // in the picture. The fixture's Draw() works on the fixture's scene, hence the same steps
        // are spelled out below.
        test::SceneContext scene;
        Renderer renderer(*test::SharedGraphics(), scene.scene);
        // A reference to the live settings: the writes reach the renderer, and the expected colour
        // further down is worked out from the very values it drew with.
        RenderSettings& fog = RenderSettings::Active();
        fog.fog = true;
        fog.fogMode = c.mode;
        fog.fogColor = {0.1f, 0.1f, 0.1f, 1};
        fog.fogDensity = c.density;
        fog.fogStartDistance = c.start;
        fog.fogEndDistance = c.end;
        GameObject* cameraObject = scene.scene.CreateGameObject("Camera");
        Camera* camera = cameraObject->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        const Material white = Colored("White", glm::vec4(1), ShaderKind::Unlit);
        // Two cubes straight ahead, one above the other; the near face of each sits at 4.5 and 20.5.
        Place(scene.scene, PrimitiveType::Cube, {0, -0.6f, 5}, glm::vec3(1), white);
        Place(scene.scene, PrimitiveType::Cube, {0, 4, 21}, glm::vec3(4), white);
        scene.Frames(1);
        renderer.Render();
        const Image image = test::SharedGraphics()->ReadPixels();
        // The second cube is 4 wide around z 21, so its near face is at 21 - 2 = 19.
        for (auto [center, distance] :
             {std::pair{glm::vec3(0, -0.6f, 4.5f), 4.5f}, {glm::vec3(0, 4, 19), 19.0f}}) {
            // The fog goes by the straight distance from the camera at the origin, not by depth
            // alone: the far point is sqrt(4 * 4 + 19 * 19), about 19.4 away. A factor of 1 leaves
            // the cube white, 0 gives the plain fog colour.
            const glm::vec4 expected =
                glm::mix(fog.fogColor, glm::vec4(1), fog.FogFactor(glm::length(center)));
            EXPECT_TRUE(test::Near(PixelAt(image, *camera, center), expected, 0.04f)) << distance;
        }
        // Puts the defaults back so that the next case does not inherit this one's fog; it comes
        // last because fog refers to these same settings.
        RenderSettings::Active() = RenderSettings{};
    }
}

TEST_F(RenderImageTest, EmissiveIgnoresLightAndFog) {
    Camera* camera = AddCamera({0, 0, 0}, {0, 0, 0});
    camera->clearFlags = CameraClearFlags::SolidColor;
    // Black fog, and no light in the scene: either one, if it took part, would darken the cube.
    RenderSettings::Active().fog = true;
    RenderSettings::Active().fogColor = {0, 0, 0, 1};
    RenderSettings::Active().fogDensity = 0.3f;
    Material glow = Colored("Glow", {0.5f, 0.25f, 0, 1}, ShaderKind::Emissive);
    // Emission multiplies the colour: (0.5, 0.25, 0) times 2 gives the (1, 0.5, 0) expected below.
    glow.emission = 2;
    Place(context.scene, PrimitiveType::Cube, {0, 0, 10}, glm::vec3(1), glow);
    const Image image = Draw();
    EXPECT_TRUE(test::Near(image.At(image.width / 2, image.height / 2), {1, 0.5f, 0, 1}, 0.02f));
}

TEST_F(RenderImageTest, CubeCastsAShadowOnTheFloor) {
    Camera* camera = AddCamera({0, 6, -6}, {0, 0, 0});
    camera->transform()->LookAt({0.5f, 0, 0});
    Light* light = AddLight({60, 90, 0});  // down and towards +x
    const Material white = Colored("White", glm::vec4(1));
    Place(context.scene, PrimitiveType::Plane, {0, 0, 0}, glm::vec3(1), white);
    Place(context.scene, PrimitiveType::Cube, {0, 1, 0}, glm::vec3(1), white);
    // The light falls along (0.5, -0.87, 0), so a point at height h throws its shadow 0.58 h
    // further along x. The cube spans 0.5 to 1.5 in height and -0.5 to 0.5 in x, which puts its
    // shadow on the floor from about x -0.2 to 1.4. So x 1 lies inside it and x -2.5 well outside.
    const glm::vec3 shaded(1, 0, 0), open(-2.5f, 0, 0);

    light->shadows = LightShadows::None;
    // The reference picture: same camera, light and objects, so any later difference comes from
    // the shadows alone.
    const Image without = Draw();
    for (LightShadows kind : {LightShadows::Hard, LightShadows::Soft}) {
        light->shadows = kind;
        const Image with = Draw();
        EXPECT_LT(Brightness(PixelAt(with, *camera, shaded)),
                  Brightness(PixelAt(without, *camera, shaded)) - 0.2f);
        // The open floor must stay as bright as before; a darker picture overall would otherwise
        // pass the check above.
        EXPECT_NEAR(Brightness(PixelAt(with, *camera, open)), Brightness(PixelAt(without, *camera, open)),
                    0.02f);
    }
    // Strength 0 leaves the floor as if there were no shadows.
    light->shadowStrength = 0;
    EXPECT_NEAR(Brightness(PixelAt(Draw(), *camera, shaded)), Brightness(PixelAt(without, *camera, shaded)),
                0.02f);
}

// A floor seen from above draws after everything else, yet still only where it is nearest: over what lies
// under it, under what stands on it.
TEST_F(RenderImageTest, AFloorDrawnLastHidesOnlyWhatLiesUnderIt) {
    Camera* camera = AddCamera({0, 6, -6}, {0, 0, 0});
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = {0, 0, 0, 1};
    camera->transform()->LookAt({0, 0, 0});
    auto glow = [](const char* name, glm::vec4 color) {
        Material material = Colored(name, color, ShaderKind::Emissive);
        // With emission 1 the material shows exactly its own colour whatever the light, so each
        // object can be told by its pixel.
        material.emission = 1;
        return material;
    };
    Place(context.scene, PrimitiveType::Plane, {0, 0, 0}, glm::vec3(1), glow("Floor", {0, 1, 0, 1}));
    // Half sunk, and wholly under the floor.
    Place(context.scene, PrimitiveType::Cube, {-1.5f, 0, 0}, glm::vec3(1), glow("Standing", {1, 0, 0, 1}));
    Place(context.scene, PrimitiveType::Cube, {1.5f, -1, 0}, glm::vec3(1), glow("Buried", {0, 0, 1, 1}));
    const Image image = Draw();
    // The standing cube spans y -0.5 to 0.5, so this is the middle of its top face, above the
    // floor. The buried one spans -1.5 to -0.5 and leaves the floor over it whole.
    EXPECT_TRUE(test::Near(PixelAt(image, *camera, {-1.5f, 0.5f, 0}), {1, 0, 0, 1}, 0.02f));
    EXPECT_TRUE(test::Near(PixelAt(image, *camera, {1.5f, 0, 0}), {0, 1, 0, 1}, 0.02f));
    EXPECT_TRUE(test::Near(PixelAt(image, *camera, {0, 0, 2}), {0, 1, 0, 1}, 0.02f));
}

TEST_F(RenderImageTest, ParticleBurstDrawsUntilItsParticlesDie) {
    Camera* camera = AddCamera({0, 0, -5}, {0, 0, 0});
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = {0, 0, 0, 1};
    GameObject* object = context.scene.CreateGameObject("Burst");
    auto* burst = object->AddComponent<ParticleSystem>();
    burst->looping = false;
    burst->duration = 0.5f;
    // No steady emission and no looping: the burst is the only source of particles, so once they
    // have died nothing can replace them.
    burst->rateOverTime = 0;
    burst->bursts = {{0, 40}};
    burst->startLifetime = 0.5f;
    burst->startSpeed = 2;
    burst->startSize = 0.4f;
    burst->shape = ParticleShape::Sphere;
    auto litPixels = [](const Image& image) {
        int count = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) count += Brightness(image.At(x, y)) > 0.3f;
        return count;
    };
    EXPECT_GT(litPixels(Draw(6)), 100);
    // Carries on from the picture before, as the scene keeps its time between draws: 66 frames
    // have run by now, against a lifetime of half a second.
    EXPECT_EQ(litPixels(Draw(60)), 0);
}

TEST_F(RenderImageTest, BlurSoftensAHardEdge) {
    Camera* camera = AddCamera({0, 0, -1}, {0, 0, 0});
    camera->orthographic = true;
    // The view reaches 1 up and down and 180 / 320 = 0.5625 to each side. The quad is 2 wide
    // around x -1, so its right edge stands at x 0, in the middle of the picture.
    camera->orthographicSize = 1;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = {0, 0, 0, 1};
    // A white quad over the left half of the view.
    Place(context.scene, PrimitiveType::Quad, {-1, 0, 1}, {2, 4, 1},
          Colored("White", glm::vec4(1), ShaderKind::Unlit));
    // Finds the largest jump in brightness between neighbouring pixels of the middle row. Black
    // next to white gives 1; an edge spread over several pixels gives a fraction of that.
    auto steepestStep = [](const Image& image) {
        float steepest = 0;
        const int y = image.height / 2;
        for (int x = 1; x < image.width; ++x)
            steepest =
                std::max(steepest, std::abs(Brightness(image.At(x, y)) - Brightness(image.At(x - 1, y))));
        return steepest;
    };
    EXPECT_GT(steepestStep(Draw()), 0.9f);
    Blur* blur = camera->gameObject()->AddComponent<Blur>();
    blur->strength = 2;
    blur->iterations = 3;
    const Image blurred = Draw();
    EXPECT_LT(steepestStep(blurred), 0.35f);
    // Far from the edge the picture is unchanged.
    EXPECT_GT(Brightness(blurred.At(2, blurred.height / 2)), 0.95f);
    // The same scene with the blur switched off must give the hard edge back, so the softening
    // came from the component and left nothing behind.
    blur->SetEnabled(false);
    EXPECT_GT(steepestStep(Draw()), 0.9f);
}

TEST_F(RenderImageTest, TexturesAreTiledAndAMissingOneDrawsWhite) {
    test::TempResources resources;
    // Two texels: red on the left, blue on the right.
    const Image stripes{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}};
    std::filesystem::create_directories(resources.resources() / "Textures");
    ASSERT_TRUE(WritePng(resources.resources() / "Textures/Stripes.png", stripes));
    Camera* camera = AddCamera({0, 0, -1}, {0, 0, 0});
    camera->orthographic = true;
    camera->orthographicSize = 1;
    Material striped = Colored("Striped", glm::vec4(1), ShaderKind::Unlit);
    striped.texture = "Textures/Stripes";
    striped.tiling = {2, 1};  // red, blue, red, blue across the quad
    // As wide and as high as the view, 1.125 by 2, so fractions of the picture are fractions of
    // the quad and each stripe takes a quarter of the width.
    MeshRenderer* quad = Place(context.scene, PrimitiveType::Quad, {0, 0, 1}, {2 * 0.5625f, 2, 1}, striped);
    const Image image = Draw();
    const int y = image.height / 2;
    // One sample in each quarter: 0.1 in the first red stripe, 0.35 in the first blue, 0.6 in the
    // second red and 0.9 in the second blue.
    for (auto [x, red] : {std::pair{0.1f, true}, {0.35f, false}, {0.6f, true}, {0.9f, false}}) {
        const glm::vec4 pixel = image.At(static_cast<int>(x * static_cast<float>(image.width)), y);
        EXPECT_GT(red ? pixel.r : pixel.b, 0.6f) << x;
    }

    // Starts listening only now, so the count below belongs to the missing texture alone.
    test::LogCapture log;
    quad->material().texture = "Textures/Missing";
    const Image white = Draw();
    EXPECT_TRUE(test::Near(white.At(white.width / 2, y), glm::vec4(1), 0.01f));
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(RenderImageTest, ScreenshotIsWrittenTheRightWayUp) {
    Camera* camera = AddCamera({0, 0, 0}, {0, 0, 0});
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = {0, 0, 0, 1};
    // The quad is 10 high around y 5, so its lower edge lies at eye level and it fills the picture
    // from the middle row up.
    Place(context.scene, PrimitiveType::Quad, {0, 5, 5}, {10, 10, 1},
          Colored("Top", {1, 0, 0, 1}, ShaderKind::Unlit));
    context.Frames(1);
    renderer->Render();
    const auto path = std::filesystem::temp_directory_path() / "eq_render_screenshot.png";
    ASSERT_TRUE(test::SharedGraphics()->SaveScreenshot(path));
    const auto image = LoadImageFile(path);
    // Removed before the load is checked, so a failed load leaves no file behind either.
    std::filesystem::remove(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 180);
    EXPECT_EQ(image->height, 320);
    EXPECT_TRUE(test::Near(image->At(90, 5), {1, 0, 0, 1}, 0.01f));    // the upper half is red
    // Row 314 mirrors row 5 in 320 rows (319 - 5), so a picture written upside down would swap the
    // two colours.
    EXPECT_TRUE(test::Near(image->At(90, 314), {0, 0, 0, 1}, 0.01f));  // the lower half is clear
    EXPECT_EQ(image->At(90, 5).a, 1.0f);
}

// Counts the program objects of the current context by asking for each name up to 19999. The total
// includes programs of other renderers still alive, so only differences between two counts mean
// anything.
int LivePrograms() {
    int live = 0;
    for (GLuint name = 1; name < 20000; ++name) live += glIsProgram(name) ? 1 : 0;
    return live;
}

// The first frame compiles only the programs it draws; the richest variants, drawn by no first frame,
// follow one a frame after it, and then nothing more builds for the same picture.
TEST_F(RenderImageTest, TheFirstFrameBuildsOnlyWhatItDrawsAndTheRestFollowOneAFrame) {
    Camera* camera = AddCamera({0, 0, 0}, {0, 0, 0});
    camera->clearFlags = CameraClearFlags::SolidColor;
    Place(context.scene, PrimitiveType::Quad, {0, 0, 5}, {4, 4, 1},
          Colored("Flat", {1, 0, 0, 1}, ShaderKind::Unlit));
    // Taken after the fixture has made its renderer, so programs built with it do not count as the
    // first frame's.
    const int before = LivePrograms();
    Draw();
    EXPECT_EQ(LivePrograms(), before + 1);  // the one variant drawn
    for (int frame = 1; frame <= 3; ++frame) {
        Draw();
        // Frames 1, 2 and 3 bring the count to 2, 3 and 4 above the start; a frame that built two
        // at once, or none, fails here.
        EXPECT_EQ(LivePrograms(), before + 1 + frame) << frame;
    }
    // Two more frames must leave the count at 4: the one drawn first and the three that followed.
    Draw();
    Draw();
    EXPECT_EQ(LivePrograms(), before + 4);
    EXPECT_TRUE(test::Near(Draw().At(90, 160), {1, 0, 0, 1}, 0.01f));
}

// The screenshot is read and written in bands of rows; the file holds the very pixels ReadPixels gives,
// across band edges and in the last, shorter band.
TEST_F(RenderImageTest, ScreenshotHoldsWhatReadPixelsGives) {
    Camera* camera = AddCamera({0, 0, 0}, {0, 0, 0});
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = {0, 0, 0.5f, 1};
    Place(context.scene, PrimitiveType::Quad, {0, 5, 5}, {10, 10, 1},
          Colored("Top", {1, 0, 0, 1}, ShaderKind::Unlit));
    // The ball makes the rows of the lower half differ from each other. With plain colour alone,
    // rows that traded places within it would go unnoticed.
    Place(context.scene, PrimitiveType::Sphere, {1, -2, 5}, {2, 2, 2}, Colored("Ball", {0, 1, 0, 1}));
    context.Frames(1);
    renderer->Render();
    // Reading does not disturb the framebuffer, so the screenshot below takes the same rendered
    // frame.
    const Image read = test::SharedGraphics()->ReadPixels();
    const auto path = std::filesystem::temp_directory_path() / "eq_render_screenshot_bands.png";
    ASSERT_TRUE(test::SharedGraphics()->SaveScreenshot(path));
    const auto written = LoadImageFile(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->width, read.width);
    EXPECT_EQ(written->height, read.height);
    EXPECT_TRUE(written->rgba == read.rgba);
}

TEST_F(RenderImageTest, SaveScreenshotReportsAnUnwritablePath) {
    // The folder does not exist, so the file cannot be opened, and the failure has to come back as
    // false.
    EXPECT_FALSE(test::SharedGraphics()->SaveScreenshot("/nonexistent-folder/shot.png"));
}

}  // namespace
}  // namespace eq
