// The pictures the screens share: the background picture and the model's picture in its
// drawn sizes, each decoded once per path.
#include <string.h>

#include "runtime/colorprofile.h"
#include "runtime/files.h"

Media::MediaImage BgImage;
String BgImagePath;
Media::MediaImage ModelImages[3];
String ModelImagePath;

namespace {

constexpr int32_t kScreenW = 320;
constexpr int32_t kScreenH = 240;
// Boxes of the model picture's two drawn sizes (kinds 1 and 2).
constexpr int32_t kModelBox[3][2] = {{0, 0}, {150, 90}, {42, 28}};

// Takes path as the cached one; false when it already was (compared without regard to case).
bool takePath(String& cached, const String& path) {
  const char* wanted = path.data ? path.data : "";
  if (strcmpNoCase(cached.data ? cached.data : "", wanted) == 0) return false;
  cached.assign(wanted);
  return true;
}

}  // namespace

Media::MediaImage* GetBgImage(const String& path) {
  if (!takePath(BgImagePath, path)) return &BgImage;
  BgImage.reset();
  Media::MediaImage decoded;
  if (Media::createImageFromFile(&decoded, BgImagePath.data) == 0 && decoded.pixels)
    decoded.getResized(&BgImage, kScreenW, kScreenH, Media::Fit);
  return &BgImage;
}

Media::MediaImage* GetModelImage(const String& path, uint8_t kind) {
  if (takePath(ModelImagePath, path)) {
    for (Media::MediaImage& picture : ModelImages) picture.reset();
    Media::createImageFromFile(&ModelImages[0], ModelImagePath.data);
  }
  if (kind == 0) return &ModelImages[0];
  if (kind != 2) kind = 1;
  Media::MediaImage& sized = ModelImages[kind];
  if (sized.pixels || !ModelImages[0].pixels) return &sized;
  const Media::MediaImage& source = kind == 2 && ModelImages[1].pixels ? ModelImages[1] : ModelImages[0];
  source.getResized(&sized, kModelBox[kind][0], kModelBox[kind][1], Media::Fit);
  return &sized;
}

void ResetPictureCache() {
  BgImage.reset();
  BgImagePath.clear();
  for (Media::MediaImage& picture : ModelImages) picture.reset();
  ModelImagePath.clear();
}
