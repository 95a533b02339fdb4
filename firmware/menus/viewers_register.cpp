// The applications menu opens the slide show and the help contents by their menu codes.
#include "menus/menutable.h"
#include "ui/formhtmlviewer.h"
#include "ui/formimagedata.h"

REGISTER_MENU_FORM(MENU_IMAGE_SLIDESHOW, &FormImageData::instance);
REGISTER_MENU_FORM(MENU_HELP, &FormHtmlViewer::instance);
