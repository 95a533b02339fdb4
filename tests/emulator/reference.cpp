/*
 * Draws the main page once inside the calling process, from freshly reset global state and the
 * configuration loaded under the data folder, and returns a copy of the pixels.
 */
#include "reference.h"

#include <string.h>
#include <unistd.h>

#include "firmwarethread.h"
#include "hal/framebuffer.h"
#include "hal/hal.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "ui/formheader.h"
#include "system/firmwareservices.h"
#include "system/formmainpage.h"
#include "ui/formmanager.h"

std::vector<uint8_t> renderMainScreen(const std::string& dataFolder) {
  // The working directory stays changed after the return, so a relative path in a later call
  // resolves against this folder.
  if (chdir(dataFolder.c_str()) != 0) return {};
  prepareFirmwareMemory();
  installFirmwareServices();
  FormManager* fm = FormManager::instance();
  fm->reset();
  resetModelGlobals();
  locale.reset();
  config.reset();
  config.load();
  config.controls.load();
  FormHeader header;
  fm->setHeader(&header);
  formVec.append(new FormMainPage());
  header.timerCallback();
  fm->redraw();
  std::vector<uint8_t> frame;
  // Without a frame buffer the result stays empty, as when chdir fails.
  if (const uint8_t* fb = LCD_CurrentFrameBuffer()) frame.assign(fb, fb + hal::kScreenBytes);
  fm->reset();
  return frame;
}
