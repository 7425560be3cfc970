#pragma once
// The colours of the block references being drawn, outermost first, so that
// by-block entities and layer-"0" entities inside a block take the colour of
// the reference that draws them.
#include <array>
#include <cstdint>

namespace zentrix {

class ColorStack {
 public:
  static constexpr int kCapacity = 20;

  // Keeps the current OpenGL colour. Past the capacity pushes are counted but
  // keep nothing, so deeper levels inherit the deepest colour kept.
  void push();
  void pop();
  bool inside() const { return depth_ + 1 != 0; }
  // Red, green and blue of the innermost colour kept; only while inside.
  std::array<float, 3> top() const;
  void reset() { depth_ = -1; }

 private:
  std::int16_t depth_ = -1;
  std::array<std::array<float, 4>, kCapacity> entries_{};
};

}  // namespace zentrix
