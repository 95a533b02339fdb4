/* Name lookups of LuaSocket that wait no longer than the running app may still wait
   (luaglue.cpp): a name that needs a name server is looked up on a thread of its own, and
   answers "try again" when it takes longer. Included by the wrappers of LuaSocket's sources. */
#pragma once
#include <netdb.h>
#include <sys/socket.h>

int luaGlueGetaddrinfo(const char *node, const char *service, const struct addrinfo *hints,
                       struct addrinfo **found);
int luaGlueGetnameinfo(const struct sockaddr *address, socklen_t length, char *host, socklen_t hostSize,
                       char *service, socklen_t serviceSize, int flags);
struct hostent *luaGlueGethostbyname(const char *name);
struct hostent *luaGlueGethostbyaddr(const void *address, socklen_t length, int type);
#define getaddrinfo(node, service, hints, found) luaGlueGetaddrinfo((node), (service), (hints), (found))
#define getnameinfo(address, length, host, hostSize, service, serviceSize, flags) \
  luaGlueGetnameinfo((address), (length), (host), (hostSize), (service), (serviceSize), (flags))
#define gethostbyname(name) luaGlueGethostbyname(name)
#define gethostbyaddr(address, length, type) luaGlueGethostbyaddr((address), (length), (type))
