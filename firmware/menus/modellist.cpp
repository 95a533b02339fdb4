#include "menus/modellist.h"

#include <strings.h>

bool parseModelsCallback(JsonValue* value, JsonError* error, void* user) {
  Vector<JsonKeyValue*>* members = value->grammar == JSON_OBJECT ? value->getObject() : nullptr;
  String* type = members ? Json::findString(members, "Type") : nullptr;
  if (!type) return true;
  if (strcasecmp(type->data, "Global") != 0) return false;
  ModelListItem* item = static_cast<ModelListItem*>(user);
  if (int32_t* id = Json::findInt(members, "Receiver-ID")) item->receiverId = *id;
  if (int32_t* t = Json::findInt(members, "Model-Type")) item->type = *t < 1 ? 1 : *t > 4 ? 4 : *t;
  if (String* name = Json::findString(members, "Name")) item->name.assign(*name);
  if (String* desc = Json::findString(members, "Desc")) item->description.assign(*desc);
  *error = kModelHeaderRead;
  return false;
}
