#include "game/fish/MeshNormals.h"

#include <algorithm>
#include <cstdlib>


using engine::Vec3;

namespace {

constexpr size_t kBlock = VertexKernels::kBlock;
constexpr uint32_t kMinimumRun = 8;     // shorter runs are cheaper one triangle at a time
constexpr size_t kMaximumFamilies = 4;  // each family costs a pass over every vertex
constexpr int32_t kMaximumOffset = 4096;

size_t RoundUp(size_t n) { return (n + kBlock - 1) / kBlock * kBlock; }

struct Candidate {
  uint32_t a, b, c, count;
};

}  // namespace

void MeshNormals::Build(std::span<const uint32_t> indices, size_t vertexCount) {
  vertexCount_ = vertexCount;
  padded_ = RoundUp(vertexCount + kBlock);
  families_.clear();
  loose_.clear();
  Classify(indices);
  margin_ = kBlock;
  for (const Family& f : families_)
    margin_ = std::max(margin_, RoundUp(static_cast<size_t>(std::max(std::abs(f.toB), std::abs(f.toC)))));
  for (Family& f : families_)
    for (auto* a : {&f.x, &f.y, &f.z}) a->assign(margin_ + padded_ + margin_, 0.0f);
  for (auto* s : {&sumX_, &sumY_, &sumZ_}) s->assign(padded_, 0.0f);
}

void MeshNormals::Classify(std::span<const uint32_t> indices) {
  std::vector<Candidate> candidates;
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
    if (a >= vertexCount_ || b >= vertexCount_ || c >= vertexCount_) continue;
    if (!candidates.empty()) {
      Candidate& r = candidates.back();
      if (a == r.a + r.count && b == r.b + r.count && c == r.c + r.count) {
        ++r.count;
        continue;
      }
    }
    candidates.push_back({a, b, c, 1});
  }
  std::vector<std::vector<bool>> taken;  // slots in use, per family
  for (const Candidate& r : candidates) {
    int32_t toB = static_cast<int32_t>(r.b) - static_cast<int32_t>(r.a);
    int32_t toC = static_cast<int32_t>(r.c) - static_cast<int32_t>(r.a);
    auto f = std::find_if(families_.begin(), families_.end(),
                          [&](const Family& g) { return g.toB == toB && g.toC == toC; });
    bool fits = r.count >= kMinimumRun && std::abs(toB) <= kMaximumOffset && std::abs(toC) <= kMaximumOffset &&
                (f != families_.end() || families_.size() < kMaximumFamilies);
    if (fits && f == families_.end()) {
      families_.push_back({toB, toC, {}, {}, {}, {}});
      taken.emplace_back(vertexCount_, false);
      f = families_.end() - 1;
    }
    std::vector<bool>* slots = fits ? &taken[static_cast<size_t>(f - families_.begin())] : nullptr;
    // A second triangle with the same first corner and offsets (a duplicate) has no slot.
    for (uint32_t k = 0; fits && k < r.count; ++k) fits = !(*slots)[r.a + k];
    if (!fits) {
      for (uint32_t k = 0; k < r.count; ++k) loose_.insert(loose_.end(), {r.a + k, r.b + k, r.c + k});
      continue;
    }
    for (uint32_t k = 0; k < r.count; ++k) (*slots)[r.a + k] = true;
    f->runs.push_back({r.a, r.count});
  }
  for (Family& f : families_)
    std::sort(f.runs.begin(), f.runs.end(), [](const Run& p, const Run& q) { return p.a < q.a; });
}

void MeshNormals::Compute(const float* x, const float* y, const float* z, std::span<Vec3> out) {
  for (Family& f : families_) FamilyFaces(f, x, y, z);
  SumFamilies();
  AddLoose(x, y, z);
  Normalize(out);
}

void MeshNormals::FamilyFaces(Family& f, const float* x, const float* y, const float* z) {
  float* fx = f.x.data() + margin_;
  float* fy = f.y.data() + margin_;
  float* fz = f.z.data() + margin_;
  for (const Run& r : f.runs) {
    const size_t blocks = RoundUp(r.count) / kBlock;
    const uint32_t a = r.a, b = r.a + static_cast<uint32_t>(f.toB), c = r.a + static_cast<uint32_t>(f.toC);
    kernels_->faceNormals(blocks, x + a, y + a, z + a, x + b, y + b, z + b, x + c, y + c, z + c, fx + a, fy + a, fz + a);
    // The block's tail spills into slots past the run: clear them. Runs go by increasing
    // first corner, so a later run rewrites any of its own slots cleared here.
    for (size_t i = a + r.count; i < a + blocks * kBlock; ++i) fx[i] = fy[i] = fz[i] = 0.0f;
  }
}

void MeshNormals::SumFamilies() {
  const size_t blocks = padded_ / kBlock;
  float* sums[3] = {sumX_.data(), sumY_.data(), sumZ_.data()};
  auto slots = [&](Family& f, int axis) {
    std::vector<float>& a = axis == 0 ? f.x : (axis == 1 ? f.y : f.z);
    return a.data() + margin_;
  };
  size_t done = 0;
  for (int axis = 0; axis < 3; ++axis) {
    float* sum = sums[axis];
    if (families_.empty()) {
      std::fill(sum, sum + padded_, 0.0f);
      continue;
    }
    done = 0;
    if (families_.size() >= 2) {
      Family &f = families_[0], &g = families_[1];
      const float *fs = slots(f, axis), *gs = slots(g, axis);
      kernels_->setFamilies(blocks, sum, fs, fs - f.toB, fs - f.toC, gs, gs - g.toB, gs - g.toC);
      done = 2;
    } else {
      Family& f = families_[0];
      const float* fs = slots(f, axis);
      kernels_->setFamily(blocks, sum, fs, fs - f.toB, fs - f.toC);
      done = 1;
    }
    for (size_t k = done; k < families_.size(); ++k) {
      Family& f = families_[k];
      const float* fs = slots(f, axis);
      kernels_->addFamily(blocks, sum, fs, fs - f.toB, fs - f.toC);
    }
  }
}

void MeshNormals::AddLoose(const float* x, const float* y, const float* z) {
  for (size_t t = 0; t + 2 < loose_.size(); t += 3) {
    uint32_t a = loose_[t], b = loose_[t + 1], c = loose_[t + 2];
    Vec3 pa{x[a], y[a], z[a]};
    Vec3 n = Vec3::Cross(Vec3{x[b], y[b], z[b]} - pa, Vec3{x[c], y[c], z[c]} - pa);
    for (uint32_t v : {a, b, c}) {
      sumX_[v] += n.x;
      sumY_[v] += n.y;
      sumZ_[v] += n.z;
    }
  }
}

void MeshNormals::Normalize(std::span<Vec3> out) {
  kernels_->writeNormalized(sumX_.data(), sumY_.data(), sumZ_.data(), out.data(),
                               std::min(out.size(), vertexCount_));
}
