// libxcb's functions as Qt's own X platform loads it: the programs that use them link no X
// library themselves.
#pragma once

#include <xcb/xcb.h>

struct XcbFunctions {
  decltype(&xcb_connect) connect = nullptr;
  decltype(&xcb_connection_has_error) hasError = nullptr;
  decltype(&xcb_get_setup) setup = nullptr;
  decltype(&xcb_setup_roots_iterator) roots = nullptr;
  decltype(&xcb_get_image) getImage = nullptr;
  decltype(&xcb_get_image_reply) reply = nullptr;
  decltype(&xcb_get_image_data) data = nullptr;
  decltype(&xcb_get_image_data_length) length = nullptr;
  decltype(&xcb_change_window_attributes) changeAttributes = nullptr;
  decltype(&xcb_flush) flush = nullptr;
  decltype(&xcb_get_file_descriptor) fd = nullptr;
  decltype(&xcb_poll_for_event) pollEvent = nullptr;
  decltype(&xcb_get_property) getProperty = nullptr;
  decltype(&xcb_get_property_reply) propertyReply = nullptr;
  decltype(&xcb_get_property_value) propertyValue = nullptr;
  decltype(&xcb_get_property_value_length) propertyLength = nullptr;
  decltype(&xcb_disconnect) disconnect = nullptr;
  // Every function found.
  bool complete = false;
};

// Loaded once; `complete` is false when the library or one of its functions is missing.
const XcbFunctions& xcbFunctions();
