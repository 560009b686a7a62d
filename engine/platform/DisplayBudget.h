#pragma once
// What this platform's display can be asked to fill: the largest 3D view in pixels and in
// pixels per layout pixel, and whether the 3D view's resolution follows the frame time (engine/render's
// SceneResolution). The desktop draws everything at the window's size; the browser runs on
// phones whose drawable is the page's size times a device pixel ratio of up to 3 or 4.
namespace engine {

struct DisplayBudget {
  int maxScenePixels = 0;          // 0: no cap
  float maxScenePixelRatio = 0;    // 0: no cap
  bool dynamicScene = false;
};

DisplayBudget PlatformDisplayBudget();
// Drawable pixels per layout pixel of the window now (a browser's device pixel ratio).
float PlatformPixelRatio();

}  // namespace engine
