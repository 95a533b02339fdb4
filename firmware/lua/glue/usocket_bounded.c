/* LuaSocket's system layer with its waits bounded by the running app's budget: poll, select and
   the name lookups wait at most as long as the app may still wait (luaglue.cpp), whatever
   timeout it chose. Its descriptors are owned by the state under the budget (luaGlueOwn): a
   close gives one back, and what is left is closed when that state has closed. Opening the
   library leaves the process's signal handling as it was (it would ignore SIGPIPE for the whole
   program): a send to a closed peer asks for no signal instead, and fails with EPIPE. */
#include "luaglue_lookups.h"
#include <signal.h>
#include <sys/socket.h>
#define signal(number, handler) ((void)(number), (void)(handler), SIG_DFL)
#define send(fd, data, count, flags) send((fd), (data), (count), (flags) | MSG_NOSIGNAL)
#define sendto(fd, data, count, flags, to, length) sendto((fd), (data), (count), (flags) | MSG_NOSIGNAL, (to), (length))
#include <poll.h>
#include <sys/poll.h>
#include <sys/select.h>
#include <sys/time.h>
#include <signal.h>
#include <string.h>

#include "socket.h"
#include "pierror.h"

int luaGluePoll(struct pollfd *fds, nfds_t count, int timeoutMs);
int luaGlueSelect(int count, fd_set *readable, fd_set *writable, fd_set *failed, struct timeval *timeout);
#define poll(fds, count, timeout) luaGluePoll((fds), (count), (timeout))
#define select(count, readable, writable, failed, timeout) \
  luaGlueSelect((count), (readable), (writable), (failed), (timeout))
#define socket(domain, type, protocol) luaGlueSocketOpen((domain), (type), (protocol))
#define accept(fd, address, length) luaGlueSocketAccept((fd), (address), (length))
#define close(fd) luaGlueSocketClose(fd)
#include "usocket.c"
