/*
 * Fills the SIZE base directly from the given width and height.
 */
#include "base/CSizeValue.h"

namespace Zorvik {

CSizeValue::CSizeValue(int width, int height) : SIZE{width, height} {}

}  // namespace Zorvik
