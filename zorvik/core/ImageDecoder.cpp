// The decoder's own asserts abort the process on some damaged JPEG data;
// without them it reports the damage as a failed decode.
#ifndef NDEBUG
#define NDEBUG
#endif

#include "core/ImageDecoder.h"

#include <climits>
#include <cstdlib>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STBI_NO_FAILURE_STRINGS
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include "stb_image.h"
#pragma GCC diagnostic pop

namespace Zorvik {

bool DecodeImage(const BYTE* bytes, DWORD length, TDecodedImage* image) {
  *image = TDecodedImage();
  if (bytes == nullptr || length == 0 || length > INT_MAX) return false;
  int size = static_cast<int>(length);
  // The header's size decides before any pixel memory is taken.
  int width = 0;
  int height = 0;
  int channels = 0;
  if (!stbi_info_from_memory(bytes, size, &width, &height, &channels)) return false;
  if (width <= 0 || height <= 0) return false;
  unsigned long long pixelBytes = static_cast<unsigned long long>(width) * static_cast<unsigned long long>(height) * 4;
  if (pixelBytes > kMaxDecodedImageBytes) return false;

  // Asked for the file's own channel count: asking for four makes this
  // decoder write past its buffer for 16-bit PNM files.
  int decodedWidth = 0;
  int decodedHeight = 0;
  int decodedChannels = 0;
  stbi_uc* decoded = stbi_load_from_memory(bytes, size, &decodedWidth, &decodedHeight, &decodedChannels, 0);
  if (decoded == nullptr) return false;
  if (decodedWidth != width || decodedHeight != height || decodedChannels < 1 || decodedChannels > 4) {
    stbi_image_free(decoded);
    return false;
  }
  BYTE* rgba = static_cast<BYTE*>(malloc(static_cast<size_t>(pixelBytes)));
  if (rgba == nullptr) {
    stbi_image_free(decoded);
    return false;
  }
  size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  const stbi_uc* in = decoded;
  BYTE* out = rgba;
  for (size_t i = 0; i < count; ++i, in += decodedChannels, out += 4) {
    switch (decodedChannels) {
      case 1:  // grey
        out[0] = out[1] = out[2] = in[0];
        out[3] = 255;
        break;
      case 2:  // grey and alpha
        out[0] = out[1] = out[2] = in[0];
        out[3] = in[1];
        break;
      case 3:
        out[0] = in[0];
        out[1] = in[1];
        out[2] = in[2];
        out[3] = 255;
        break;
      default:
        out[0] = in[0];
        out[1] = in[1];
        out[2] = in[2];
        out[3] = in[3];
        break;
    }
  }
  stbi_image_free(decoded);
  image->rgba = rgba;
  image->width = width;
  image->height = height;
  return true;
}

void FreeDecodedImage(TDecodedImage* image) {
  free(image->rgba);
  *image = TDecodedImage();
}

}  // namespace Zorvik
