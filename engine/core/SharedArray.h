#pragma once
// An array that copies share until one of them is changed (copy on write): a copy costs a
// reference, and the first change to a shared array gives that holder its own elements.
// Reads go through const access only, so reading never copies.
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

namespace engine {

template <typename T>
class SharedArray {
 public:
  using value_type = T;
  using const_iterator = typename std::vector<T>::const_iterator;
  using iterator = const_iterator;  // elements change through the editing operations below

  SharedArray() = default;
  SharedArray(std::vector<T> elements) : data_(std::make_shared<std::vector<T>>(std::move(elements))) {}
  SharedArray(std::initializer_list<T> elements) : SharedArray(std::vector<T>(elements)) {}
  SharedArray& operator=(std::vector<T> elements) {
    data_ = std::make_shared<std::vector<T>>(std::move(elements));
    return *this;
  }

  size_t size() const { return data_ ? data_->size() : 0; }
  bool empty() const { return size() == 0; }
  const T* data() const { return data_ ? data_->data() : nullptr; }
  const T& operator[](size_t i) const { return (*data_)[i]; }
  const_iterator begin() const { return view().begin(); }
  const_iterator end() const { return view().end(); }
  const std::vector<T>& view() const { return data_ ? *data_ : Empty(); }
  // Whether this and `other` hold the same elements in the same storage.
  bool SharesWith(const SharedArray& other) const { return data_ && data_ == other.data_; }

  // The elements to change, this holder's own from now on.
  std::vector<T>& edit() {
    if (!data_) data_ = std::make_shared<std::vector<T>>();
    else if (data_.use_count() > 1) data_ = std::make_shared<std::vector<T>>(*data_);
    return *data_;
  }
  void push_back(const T& value) { edit().push_back(value); }
  void insert(const_iterator at, std::initializer_list<T> values) {
    const auto offset = at - begin();
    std::vector<T>& v = edit();
    v.insert(v.begin() + offset, values);
  }
  void assign(size_t count, const T& value) { edit().assign(count, value); }
  void clear() { data_.reset(); }

  friend bool operator==(const SharedArray& a, const SharedArray& b) { return a.view() == b.view(); }
  friend bool operator==(const SharedArray& a, const std::vector<T>& b) { return a.view() == b; }

 private:
  static const std::vector<T>& Empty() {
    static const std::vector<T> none;
    return none;
  }
  std::shared_ptr<std::vector<T>> data_;
};

}  // namespace engine
