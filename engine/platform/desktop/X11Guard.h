#pragma once
// Keeps X errors from ending the program unsaved. Xlib's default handlers print and exit(1)
// when another program destroys the window (BadWindow, BadDrawable on the next draw) or when
// the display connection goes, which would lose the run's progress.
//
// - A destroyed window is recorded; the loop reads it and ends the run the orderly way.
// - A lost connection cannot be returned from (SDL keeps a second connection of its own,
//   whose loss Xlib answers by exiting), so the run's last-chance handler saves and picks
//   the exit code from inside Xlib's handler, and the process ends there.
//
// Xlib's handlers are process-wide callbacks without a user pointer, so this state is
// process-wide too; a program has one window.
#include <functional>

struct SDL_Window;

namespace engine::x11 {

// Installs the handlers when SDL runs on X11; does nothing on other video drivers.
void Guard(SDL_Window* window);

// Why the window can no longer be drawn to, or none (nullptr) while it can.
const char* LossReason();

// Waits for the replies to every request sent so far, so that errors about a destroyed
// window reach the guard's handler; SDL puts Xlib's exiting default back when its video
// shuts down.
void Settle();

// Runs when the display connection is lost; returns the process's exit code.
void SetLastChance(std::function<int()> endRun);

}  // namespace engine::x11
