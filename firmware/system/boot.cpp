#include "system/boot.h"

uint8_t bldrOverwritten = 0;
uint8_t resetSource = 0;
ServiceMode service;

void resetBootState() {
  bldrOverwritten = 0;
  resetSource = 0;
  delete[] service.buffer;
  service.buffer = nullptr;
  service.idsChanged = 0;
}
