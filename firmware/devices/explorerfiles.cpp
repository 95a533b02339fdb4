/*
 * Sorts devices and file paths by plain tests of fields and extensions; the two functions share no
 * state and change nothing.
 */
#include "devices/explorerfiles.h"

#include <string.h>
#include <strings.h>

#include "devices/devices.h"
#include "runtime/files.h"

namespace explorer {

bool listed(const Device& d, uint32_t parent) {
  return d.id != 0 && d.parent == parent && (d.features & Device::kFeatureFiles) && d.name[0] != 0;
}

Viewer viewerFor(const char* path) {
  if (!path || !path[0] || isSoundFile(path)) return VIEW_NONE;
  const char* slash = strrchr(path, '/');
  // The dot is sought only from the last slash on, so "a.png/readme" has no extension and gives
  // VIEW_NONE.
  const char* dot = strrchr(slash ? slash : path, '.');
  if (!dot) return VIEW_NONE;
  static const char* const kPictures[] = {".png", ".jpg", ".jpeg"};
  static const char* const kPages[] = {".htm", ".html", ".txt"};
  for (const char* e : kPictures)
    if (strcasecmp(dot, e) == 0) return VIEW_PICTURE;
  for (const char* e : kPages)
    if (strcasecmp(dot, e) == 0) return VIEW_PAGE;
  return VIEW_NONE;
}

}  // namespace explorer
