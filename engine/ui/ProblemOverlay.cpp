#include "engine/ui/ProblemOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr float kLineHeight = 50;   // reference units
constexpr float kHeaderHeight = 110;
constexpr float kPanelTop = -250;   // below the balances at the top of the screen
constexpr int kSortingOrder = 1000; // over every canvas of the game

size_t CodePoints(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// The byte length of the first `count` characters of `s`.
size_t BytesOf(const std::string& s, size_t count) {
  size_t i = 0;
  for (size_t seen = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && seen++ == count) break;
  }
  return i;
}

template <class T>
T& Element(Engine& engine, Transform& parent, const char* name, Vec2 offset, Vec2 size) {
  SceneObject& object = engine.CreateObject(name, nullptr, &parent);
  T* element = object.AddComponent<T>();
  element->anchored = true;
  element->anchor = {0.5f, 1};
  element->anchoredPosition = offset;
  element->size = size;
  element->ApplyLayout();
  return *element;
}

}  // namespace

std::vector<std::string> ProblemOverlay::Wrap(const std::string& text, size_t width) {
  std::vector<std::string> out;
  std::string rest = text;
  while (CodePoints(rest) > width) {
    const size_t limit = BytesOf(rest, width);
    size_t cut = rest.rfind(' ', limit);
    size_t next = cut + 1;  // the space goes
    if (cut == std::string::npos || cut == 0) {
      cut = rest.rfind('/', limit - 1);
      cut = (cut == std::string::npos || cut == 0) ? limit : cut + 1;
      next = cut;
    }
    out.push_back(rest.substr(0, cut));
    rest.erase(0, next);
  }
  if (!rest.empty() || out.empty()) out.push_back(rest);
  return out;
}

ProblemOverlay& ProblemOverlay::Create(Engine& engine) {
  SceneObject& root = engine.CreateObject("Problem Overlay", &engine.scenes().persistentScene());
  auto* canvas = root.AddComponent<Canvas>();
  canvas->sortingOrder = kSortingOrder;
  auto* overlay = root.AddComponent<ProblemOverlay>();
  Transform& ui = root.transform();
  auto& panel = Element<Image>(engine, ui, "Panel", {0, kPanelTop}, {1040, kHeaderHeight});
  panel.SetColor({0.35f, 0.05f, 0.06f, 0.88f});
  panel.cornerRadius = 28;
  overlay->panel_ = Ref<Image>(&panel);
  auto& title = Element<Text>(engine, ui, "Title", {0, kPanelTop - 55}, {1000, 70});
  title.fontSize = 50;
  title.SetColor({1.0f, 0.85f, 0.3f, 1});
  overlay->title_ = Ref<Text>(&title);
  for (int i = 0; i < kLines; ++i) {
    auto& line = Element<Text>(engine, ui, "Line", {0, kPanelTop - kHeaderHeight - kLineHeight * (float(i) + 0.5f)},
                               {1000, kLineHeight});
    line.fontSize = 38;
    line.bold = false;
    line.outlineWidth = 0;
    line.alignment = TextAlign::Left;
    overlay->lines_.emplace_back(&line);
  }
  root.SetActive(false);
  return *overlay;
}

void ProblemOverlay::Show(const std::string& title, const std::vector<std::string>& paragraphs) {
  std::vector<std::string> wrapped;
  for (const std::string& paragraph : paragraphs)
    for (auto& line : Wrap(paragraph, kLineWidth)) wrapped.push_back(std::move(line));
  if (wrapped.size() > lines_.size()) {
    wrapped.resize(lines_.size());
    wrapped.back() += " ...";
  }
  // The panel fits the lines it shows.
  if (Image* panel = panel_.Get()) {
    const float height = kHeaderHeight + kLineHeight * float(wrapped.size()) + 30;
    panel->size = {1040, height};
    panel->anchoredPosition = {0, kPanelTop - height / 2};
    panel->ApplyLayout();
  }
  if (Text* t = title_.Get()) t->SetText(title);
  for (size_t i = 0; i < lines_.size(); ++i)
    if (Text* t = lines_[i].Get()) t->SetText(i < wrapped.size() ? wrapped[i] : std::string());
  gameObject().SetActive(true);
}

void ProblemOverlay::Hide() { gameObject().SetActive(false); }

bool ProblemOverlay::shown() const { return gameObject().activeSelf(); }

std::vector<std::string> ProblemOverlay::lines() const {
  std::vector<std::string> out;
  if (const Text* t = title_.Get()) out.push_back(t->text());
  for (const auto& line : lines_)
    if (const Text* t = line.Get(); t && !t->text().empty()) out.push_back(t->text());
  return out;
}

}  // namespace engine
