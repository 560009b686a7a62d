#pragma once
// How the scripted player's thumb finds its way: it pushes the stick along a path over the
// walk area, round stalls, crates and railings and along the edges of the floor, to a point a
// little ahead that it can walk to in a straight line. A fisherman that stands still while
// pushed backs off for a moment and tries again; after a few tries, or when he has come no
// nearer for a while, the target counts as out of reach from there, and the spot is kept
// off by the paths planned after. The map is measured again when the level or its bought
// plots change.
#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/core/Ref.h"
#include "game/player/WalkArea.h"

namespace engine {
class Engine;
}
class Fisherman;
namespace QuendoLibrary {
class WalkLimits;
}

namespace tools {

class Steering {
 public:
  explicit Steering(engine::Engine& engine) : engine_(engine) {}

  // The stick direction toward `target` for this frame, or none when he cannot get there.
  std::optional<engine::Vec2> Toward(Fisherman& fisherman, engine::Vec3 target);
  // The walk area it steers over, once measured.
  const QuendoLibrary::WalkArea* area() const { return map_.built() ? &map_ : nullptr; }
  // The stick is left alone this frame.
  void Rest() { stillFrames_ = frozenFrames_ = 0; }

 private:
  void Refresh(Fisherman& fisherman);
  void Replan(engine::Vec3 at, engine::Vec3 target);
  engine::Vec3 Aim(engine::Vec3 at, engine::Vec3 target);
  bool Stuck(Fisherman& fisherman, engine::Vec3 at);
  void BackOff(const Fisherman& fisherman, int frames);
  bool GettingNearer(engine::Vec3 at, engine::Vec3 target);
  bool ClearOfWedges(engine::Vec3 a, engine::Vec3 b) const;
  void KeepOff(engine::Vec3 at);
  // The stick direction nearest to `want` in which he can move now, if any.
  std::optional<engine::Vec2> Unblocked(const Fisherman& fisherman, engine::Vec3 at, engine::Vec2 want);
  // His walk limits, looked up again only when they are gone or he is another fisherman.
  const QuendoLibrary::WalkLimits* LimitsOf(const Fisherman& fisherman);

  engine::Engine& engine_;
  QuendoLibrary::WalkArea map_;
  bool limited_ = false;  // the fisherman has walk limits to plan for
  const Fisherman* mapFor_ = nullptr;
  engine::Ref<QuendoLibrary::WalkLimits> limits_;
  int mapPlots_ = -1;
  int rebuildIn_ = -1;  // frames until the map is measured again

  std::vector<engine::Vec3> path_;
  engine::Vec3 pathTarget_{};
  int pathAge_ = 0;

  engine::Vec3 last_{};
  int stillFrames_ = 0;
  engine::Vec3 previous_{};  // where he was the frame before
  int frozenFrames_ = 0;
  int stuckTimes_ = 0;  // for the current target
  int backOffFrames_ = 0;
  engine::Vec3 target_{1e9f, 0, 1e9f};  // the current target
  float nearest_ = 0;                   // he has come this close to it
  int sinceNearer_ = 0;
  engine::Vec2 backOff_{};
  // Where he gave up on a target, wedged or getting no nearer: paths keep off these spots
  // while there is another way, so that he does not walk back into the same wedge.
  std::vector<engine::Vec3> wedges_;
  engine::Vec3 stuckAt_{1e9f, 0, 1e9f};  // where he was last stuck
  int stuckHere_ = 0;                    // times in a row within kSameSpot of there
};

}  // namespace tools
