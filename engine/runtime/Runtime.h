#pragma once
// The loop modules of a run, installed in one place: physics, tweens, audio, rendering
// and the input source behind the UI's pointer routing.
#include <memory>

#include "engine/audio/AudioSystem.h"

namespace engine {

class Engine;
class InputSystem;
class RenderBackend;

struct RuntimeOptions {
  AudioBackend audio = AudioBackend::Silent;
};

// Physics, tweens and audio, then rendering on `backend` and `input` behind the pointer
// router (`input` may be none).
void InstallRuntime(Engine& engine, std::unique_ptr<RenderBackend> backend, std::unique_ptr<InputSystem> input,
                    RuntimeOptions options = {});

// A headless run: no window, no GL, silent audio; input from `input` (e.g. a scripted
// source), or none.
void InstallHeadlessRuntime(Engine& engine, std::unique_ptr<InputSystem> input = nullptr);

}  // namespace engine
