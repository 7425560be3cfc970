/*
 * Copies OpenGL's current colour at each nesting level for nested entities to inherit.
 */
#include "zentrix/model/color_stack.h"

#include <GL/gl.h>

#include <algorithm>

namespace zentrix {

void ColorStack::push() {
  ++depth_;
  if (depth_ < kCapacity) glGetFloatv(GL_CURRENT_COLOR, entries_[depth_].data());
}

void ColorStack::pop() {
  if (depth_ != -1) --depth_;
}

// At depth 25 the index stays at 19.
std::array<float, 3> ColorStack::top() const {
  const auto& entry = entries_[std::min<int>(depth_, kCapacity - 1)];
  return {entry[0], entry[1], entry[2]};
}

}  // namespace zentrix
