/* LuaSocket's TCP objects with send, receive and error functions of the types the buffer calls
   them through. The original hands the buffer the socket functions cast to those types (their
   first parameter is the socket, not void*), and a call through a pointer of another function
   type is undefined. A listening socket's backlog (the one number the file converts) is kept
   within 0..SOMAXCONN. */
#include <sys/socket.h>

#include "io.h"
#include "lauxlib.h"
#include "socket.h"

static int tcp_io_send(void *ctx, const char *data, size_t count, size_t *sent, p_timeout tm) {
  return socket_send((p_socket)ctx, data, count, sent, tm);
}

static int tcp_io_recv(void *ctx, char *data, size_t count, size_t *got, p_timeout tm) {
  return socket_recv((p_socket)ctx, data, count, got, tm);
}

static const char *tcp_io_error(void *ctx, int err) {
  return socket_ioerror((p_socket)ctx, err);
}

#define io_init(io, send, recv, error, ctx) (io_init)((io), tcp_io_send, tcp_io_recv, tcp_io_error, (ctx))
#define luaL_optnumber(L, arg, def) luaGlueInRange((luaL_optnumber)((L), (arg), (def)), 0, SOMAXCONN)
/* A socket object is not made while the state closes. */
#define lua_newuserdata(L, size) (luaGlueRefuseClosing(L), (lua_newuserdata)((L), (size)))
#include "tcp.c"
