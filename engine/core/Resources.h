#pragma once
// Named resources: data assets looked up by name. Assets added here live for the run.
// A loader (the data layer's asset files) can supply assets that are not yet present.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"

namespace engine {

class Resources {
 public:
  using Loader = std::function<std::shared_ptr<DataAsset>(const std::string& type, const std::string& name)>;

  // Registers an asset under its name; the last one added under a name wins.
  DataAsset* Add(std::shared_ptr<DataAsset> asset);
  void SetLoader(Loader loader) { loader_ = std::move(loader); }

  // The asset of that name whose type is T (or derives from it), loading it if needed.
  template <class T>
  T* Load(const std::string& name) {
    return dynamic_cast<T*>(LoadAny(std::string(T::StaticTypeName()), name));
  }
  DataAsset* LoadAny(const std::string& type, const std::string& name);
  DataAsset* Find(const std::string& name) const;
  size_t loadCount() const { return loads_; }

 private:
  std::map<std::string, std::shared_ptr<DataAsset>> byName_;
  Loader loader_;
  size_t loads_ = 0;
};

}  // namespace engine
