#include "game/player/FishermanModel.h"

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"

using engine::Quat;
using engine::Rgba;
using engine::Vec3;

namespace {

struct Parts {
  engine::Engine& engine;
  engine::Transform& root;

  engine::SceneObject& Part(const std::string& name, std::shared_ptr<engine::Mesh> mesh, Rgba color, Vec3 position,
                            Vec3 scale = Vec3::One(), Quat rotation = Quat::Identity(), float gloss = 0.3f) {
    auto& o = engine.CreateObject(name, root.gameObject().scene(), &root);
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalRotation(rotation);
    o.transform().SetLocalScale(scale);
    o.AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    auto material = engine::Material::Lit(color, name);
    material->SetFloat("_Glossiness", gloss);
    o.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return o;
  }
};

}  // namespace

void FishermanModel::OnCreated() {
  // The shapes are the run's shared copies: every level load builds this model again.
  engine::PrimitiveMeshes& shapes = engine::PrimitiveMeshes::Of(engine());
  // The body hangs under one pivot ("Body"), the legs under their own ("Body/LegL",
  // "Body/LegR"), so that an animator can bob and swing them while he walks.
  engine::Transform& body = engine().CreateObject("Body", gameObject().scene(), &transform()).transform();
  Parts p{engine(), body};
  const Quat sideways = Quat::Euler(0, 0, 90);  // a cylinder lying along x
  for (float side : {-1.0f, 1.0f}) {
    const std::string suffix = side < 0 ? "L" : "R";
    // A leg swings about its hip: the pivot sits at the hip, boot and leg below it.
    engine::Transform& hip = engine().CreateObject("Leg" + suffix, gameObject().scene(), &body).transform();
    hip.SetLocalPosition({side * 0.17f, 0.63f, 0});
    Parts leg{engine(), hip};
    leg.Part("Boot", shapes.Sphere(0.5f), boots, {0, -0.54f, 0.05f}, {0.22f, 0.18f, 0.34f});
    leg.Part("Leg", shapes.Cylinder(0.5f, 1), overalls, {0, -0.25f, 0}, {0.2f, 0.5f, 0.2f});
    // Arms from the shoulders forward and down to the handle.
    p.Part("Arm" + suffix, shapes.Cylinder(0.5f, 1), jumper, {side * 0.36f, 1.02f, 0.24f}, {0.15f, 0.55f, 0.15f},
           Quat::Euler(62, 0, 0));
    p.Part("Hand" + suffix, shapes.Sphere(0.5f), skin, {side * 0.36f, 0.8f, 0.5f}, {0.14f, 0.14f, 0.14f});
    p.Part("Eye" + suffix, shapes.Sphere(0.5f), Rgba{0.08f, 0.08f, 0.1f}, {side * 0.1f, 1.6f, 0.25f},
           {0.07f, 0.09f, 0.05f}, Quat::Identity(), 0.9f);
  }
  p.Part("Overalls", shapes.Sphere(0.5f), overalls, {0, 0.78f, 0}, {0.62f, 0.62f, 0.5f});
  p.Part("Jumper", shapes.Sphere(0.5f), jumper, {0, 1.05f, 0}, {0.66f, 0.52f, 0.5f});
  p.Part("Head", shapes.Sphere(0.5f), skin, {0, 1.55f, 0.02f}, {0.5f, 0.5f, 0.48f});
  p.Part("Nose", shapes.Sphere(0.5f), Rgba{0.96f, 0.6f, 0.5f}, {0, 1.52f, 0.27f}, {0.1f, 0.09f, 0.08f});
  p.Part("HatBrim", shapes.Cylinder(0.5f, 1), hat, {0, 1.74f, -0.03f}, {0.68f, 0.03f, 0.72f}, Quat::Euler(-8, 0, 0));
  p.Part("HatTop", shapes.Sphere(0.5f), hat, {0, 1.8f, 0}, {0.46f, 0.3f, 0.46f}, Quat::Identity(), 0.6f);
  if (!buildRoller) return;
  // The roller stays on the ground while he bobs.
  Parts r{engine(), transform()};
  r.Part("Handle", shapes.Cylinder(0.5f, 1), Rgba{0.35f, 0.35f, 0.38f}, {0, 0.8f, 0.5f}, {0.05f, 0.85f, 0.05f},
         sideways, 0.7f);
  for (float side : {-1.0f, 1.0f})
    r.Part("Shaft", shapes.Cylinder(0.5f, 1), Rgba{0.35f, 0.35f, 0.38f}, {side * 0.42f, 0.55f, 0.78f},
           {0.05f, 0.6f, 0.05f}, Quat::Euler(55, 0, 0), 0.7f);
  r.Part("Drum", shapes.Cylinder(0.5f, 1), roller, {0, 0.3f, 1.05f}, {0.6f, 0.9f, 0.6f}, sideways, 0.5f);
  for (float side : {-1.0f, 1.0f})
    r.Part("DrumCap", shapes.Cylinder(0.5f, 1), Rgba{0.95f, 0.95f, 0.95f}, {side * 0.46f, 0.3f, 1.05f},
           {0.62f, 0.03f, 0.62f}, sideways);
}

void FishermanModel::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  v.Field("overalls", overalls);
  v.Field("jumper", jumper);
  v.Field("skin", skin);
  v.Field("hat", hat);
  v.Field("boots", boots);
  v.Field("roller", roller);
  v.Field("buildRoller", buildRoller);
}
