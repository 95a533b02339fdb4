# Lua 5.3 and LuaSocket, built from the Debian source packages that scripts/fetch-sources.sh
# unpacks into KORVAN_SOURCES. One static library (korvan_lua) holds both, built once for
# every program and test that runs Lua apps.
#
# Lua is configured with 32-bit integers and floats and compiled as C++, so a Lua error is a
# C++ exception that unwinds the frames of the host. Its console output goes to the host's
# sink (firmware/lua/luaconsole.h), file loading goes through the card's path mapping, and the
# standard io library and library set are replaced by the firmware's own. LuaSocket's Lua
# modules are compiled with our luac and embedded as chunks.

if(DEFINED ENV{KORVAN_SOURCES})
  set(_sources_default "$ENV{KORVAN_SOURCES}")
else()
  set(_sources_default "/var/cache/korvan-sources")
endif()
set(KORVAN_SOURCES "${_sources_default}" CACHE PATH
    "Folder holding the unpacked source packages (scripts/fetch-sources.sh)")
set(_lua_src ${KORVAN_SOURCES}/lua5.3/src)
set(_sock_src ${KORVAN_SOURCES}/luasocket/src)
foreach(_probe ${_lua_src}/lapi.c ${_lua_src}/luac.c ${_sock_src}/luasocket.c ${_sock_src}/socket.lua)
  if(NOT EXISTS ${_probe})
    message(FATAL_ERROR
      "The Lua 5.3 and LuaSocket sources are missing (${_probe} not found).\n"
      "Run scripts/fetch-sources.sh as root (or scripts/setup-deps.sh) to fetch them, or point "
      "KORVAN_SOURCES at the folder that holds lua5.3/ and luasocket/.")
  endif()
endforeach()

set(_lua_core lapi lcode lctype ldebug ldo ldump lfunc lgc llex lmem lobject lopcodes lparser
    lstate lstring ltable ltm lundump lvm lzio)
# Standard libraries we open ourselves (linit.c and liolib.c are replaced by the firmware's).
set(_lua_libs lauxlib lbaselib lbitlib lcorolib ldblib lmathlib loadlib loslib lstrlib ltablib
    lutf8lib)
set(_sock_core luasocket timeout buffer io auxiliar compat options inet except select tcp udp
    usocket mime)

set(_lua_files "")
foreach(f ${_lua_core} ${_lua_libs})
  list(APPEND _lua_files ${_lua_src}/${f}.c)
endforeach()
# luac needs the core and the auxiliary library only.
set(_luac_files ${_lua_src}/luac.c ${_lua_src}/lauxlib.c)
foreach(f ${_lua_core})
  list(APPEND _luac_files ${_lua_src}/${f}.c)
endforeach()

# Apps are untrusted, and the instruction budget counts only the virtual machine's
# instructions, never a C loop. The string library's matcher, plain search and repetition are
# therefore built from a copy that reports its work to the host (KORVAN_LUA_WORK,
# luaglue_interp.h); the table library gets its own from a wrapper in firmware/lua/glue that
# includes the original source, as do the chunk loader, which refuses binary chunks, and the
# base and package libraries, which load apps' chunks as text.
set(_strlib_in ${_lua_src}/lstrlib.c)
set(_strlib_out ${CMAKE_BINARY_DIR}/generated/lua/lstrlib_counted.c)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_strlib_in})
file(READ ${_strlib_in} _strlib)
# Puts `to` in place of the text `from` of the original source held in the variable `var`
# (read from the file `source`); the text must be there.
function(_lua_edit var source from to)
  string(FIND "${${var}}" "${from}" _at)
  if(_at EQUAL -1)
    message(FATAL_ERROR "${source} is not the Lua 5.3 source this build knows: "
      "\"${from}\" not found. Review the edits in cmake/Lua.cmake for this version.")
  endif()
  string(REPLACE "${from}" "${to}" _edited "${${var}}")
  set(${var} "${_edited}" PARENT_SCOPE)
endfunction()
function(_strlib_edit from to)
  _lua_edit(_strlib ${_strlib_in} "${from}" "${to}")
  set(_strlib "${_strlib}" PARENT_SCOPE)
endfunction()
# The empty string repeated gives the empty string at once.
_strlib_edit("  if (n <= 0) lua_pushliteral(L, \"\");"
             "  if (n <= 0 || l + lsep == 0) lua_pushliteral(L, \"\");")
# Repetition copies what it has made so far, doubling, instead of one copy of the text at a
# time: a repeated short text would otherwise cost a call of memcpy every few bytes.
_strlib_edit("    while (n-- > 1) {  /* first n-1 copies (followed by separator) */
      memcpy(p, s, l * sizeof(char)); p += l;
      if (lsep > 0) {  /* empty 'memcpy' is not that cheap */
        memcpy(p, sep, lsep * sizeof(char));
        p += lsep;
      }
    }
    memcpy(p, s, l * sizeof(char));  /* last copy (not followed by separator) */"
"    memcpy(p, s, l * sizeof(char));
    if (n > 1) {  /* one text and separator, then the copies so far, doubling */
      size_t made = l + lsep;
      memcpy(p + l, sep, lsep * sizeof(char));
      while (made < totallen) {
        size_t part = made < totallen - made ? made : totallen - made;
        memcpy(p + made, p, part * sizeof(char));
        made += part;
      }
    }")
# One pattern item tried on one character.
_strlib_edit("                        const char *ep) {\n  if (s >= ms->src_end)"
             "                        const char *ep) {\n  KORVAN_LUA_WORK(ms->L, (size_t)(ep - p));\n  if (s >= ms->src_end)")
# One step of the matcher (a call with its set-up: worth several characters; a pattern that
# backtracks spends its time in these calls).
_strlib_edit("  if (ms->matchdepth-- == 0)" "  KORVAN_LUA_WORK(ms->L, 8);\n  if (ms->matchdepth-- == 0)")
# One character of a balance.
_strlib_edit("    while (++s < ms->src_end) {" "    while (++s < ms->src_end) {\n      KORVAN_LUA_WORK(ms->L, 1);")
# A frontier's class.
_strlib_edit("            ep = classend(ms, p);  /* points to what is next */"
             "            ep = classend(ms, p);  /* points to what is next */\n            KORVAN_LUA_WORK(ms->L, (size_t)(ep - p));")
# A back reference compared.
_strlib_edit("  len = ms->capture[l].len;" "  len = ms->capture[l].len;\n  KORVAN_LUA_WORK(ms->L, len);")
# Each byte string.byte pushes.
_strlib_edit("  luaL_checkstack(L, n, \"string slice too long\");"
             "  luaL_checkstack(L, n, \"string slice too long\");\n  KORVAN_LUA_WORK(L, (size_t)n);")
# One candidate of a plain search.
_strlib_edit("static const char *lmemfind (const char *s1, size_t l1,"
             "static const char *lmemfind (lua_State *L, const char *s1, size_t l1,")
_strlib_edit("      if (memcmp(init, s2+1, l2) == 0)"
             "      KORVAN_LUA_WORK(L, l2 + 1);\n      if (memcmp(init, s2+1, l2) == 0)")
_strlib_edit("lmemfind(s + init - 1," "lmemfind(L, s + init - 1,")
file(WRITE ${_strlib_out}.new "/* Generated by cmake/Lua.cmake from ${_strlib_in}: do not edit. */\n${_strlib}")
file(COPY_FILE ${_strlib_out}.new ${_strlib_out} ONLY_IF_DIFFERENT)
# The instruction budget is counted in the virtual machine's dispatch: one decrement an
# instruction, and a call of the glue (luaGlueStepsSpent, luaglue_interp.h) when the count
# runs out. A count hook would send every instruction through Lua's hook machinery.
# The count is kept in a local of luaV_execute and stored to the global at every instruction,
# so the global is exact wherever an error leaves the function; the local is read back from
# the global wherever other code may have spent from it: at every frame entered or returned
# to, and after every call that can run Lua code or the glue (all of them in Protect: the
# metamethods, C functions, hooks, the collector's finalizers, the budget's own check).
set(_lvm_in ${_lua_src}/lvm.c)
set(_lvm_out ${CMAKE_BINARY_DIR}/generated/lua/lvm_counted.c)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_lvm_in})
file(READ ${_lvm_in} _lvm)
_lua_edit(_lvm ${_lvm_in}
  "  i = *(ci->u.l.savedpc++); \\\n  if (L->hookmask & (LUA_MASKLINE | LUA_MASKCOUNT)) \\\n"
  "  i = *(ci->u.l.savedpc++); \\\n  luaGlueSteps = --steps; \\\n  if (__builtin_expect(steps == 0, 0)) \\\n    Protect(luaGlueStepsSpent(L)); \\\n  if (L->hookmask & (LUA_MASKLINE | LUA_MASKCOUNT)) \\\n")
_lua_edit(_lvm ${_lvm_in}
  "#define Protect(x)\t{ {x;}; base = ci->u.l.base; }"
  "#define Protect(x)\t{ {x;}; base = ci->u.l.base; steps = luaGlueSteps; }")
_lua_edit(_lvm ${_lvm_in}
  "  StkId base;\n  ci->callstatus |= CIST_FRESH;"
  "  StkId base;\n  int steps;  /* the budget's count: luaGlueSteps, kept here */\n  ci->callstatus |= CIST_FRESH;")
_lua_edit(_lvm ${_lvm_in}
  " newframe:  /* reentry point when frame changes (call/return) */\n"
  " newframe:  /* reentry point when frame changes (call/return) */\n  steps = luaGlueSteps;\n")
# Work of the virtual machine's own that is proportional to a string's length, not to the
# instructions: a concatenation copies every byte, a comparison of long strings reads them.
_lua_edit(_lvm ${_lvm_in}
  "          luaG_runerror(L, \"string length overflow\");\n        tl += l;\n      }\n"
  "          luaG_runerror(L, \"string length overflow\");\n        tl += l;\n      }\n      KORVAN_LUA_WORK(L, tl);\n")
# Varargs copied onto the stack and a list stored into a table, one value each.
_lua_edit(_lvm ${_lvm_in}
  "          Protect(luaD_checkstack(L, n));\n          ra = RA(i);  /* previous call may change the stack */\n"
  "          Protect(luaD_checkstack(L, n));\n          Protect(KORVAN_LUA_WORK(L, (size_t)n));\n          ra = RA(i);  /* previous call may change the stack */\n")
_lua_edit(_lvm ${_lvm_in}
  "        if (n == 0) n = cast_int(L->top - ra) - 1;\n"
  "        if (n == 0) n = cast_int(L->top - ra) - 1;\n        Protect(KORVAN_LUA_WORK(L, (size_t)n));\n        ra = RA(i);\n")
_lua_edit(_lvm ${_lvm_in}
  "    return l_strcmp(tsvalue(l), tsvalue(r)) < 0;"
  "    return (KORVAN_LUA_WORK(L, tsslen(tsvalue(l))), l_strcmp(tsvalue(l), tsvalue(r))) < 0;")
_lua_edit(_lvm ${_lvm_in}
  "    return l_strcmp(tsvalue(l), tsvalue(r)) <= 0;"
  "    return (KORVAN_LUA_WORK(L, tsslen(tsvalue(l))), l_strcmp(tsvalue(l), tsvalue(r))) <= 0;")
_lua_edit(_lvm ${_lvm_in}
  "    case LUA_TLNGSTR: return luaS_eqlngstr(tsvalue(t1), tsvalue(t2));"
  "    case LUA_TLNGSTR:\n      if (L != NULL) KORVAN_LUA_WORK(L, tsslen(tsvalue(t1)));\n      return luaS_eqlngstr(tsvalue(t1), tsvalue(t2));")
file(WRITE ${_lvm_out}.new "/* Generated by cmake/Lua.cmake from ${_lvm_in}: do not edit. */\n${_lvm}")
file(COPY_FILE ${_lvm_out}.new ${_lvm_out} ONLY_IF_DIFFERENT)
# Reads `source` into the variable `var` for edits; a change of it configures again.
function(_lua_read var source)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  file(READ ${source} _text)
  set(${var} "${_text}" PARENT_SCOPE)
endfunction()
# Writes the edited text of `var` (read from `source`) to the generated file `out`.
function(_lua_write_generated var source out)
  file(WRITE ${out}.new "/* Generated by cmake/Lua.cmake from ${source}: do not edit. */\n${${var}}")
  file(COPY_FILE ${out}.new ${out} ONLY_IF_DIFFERENT)
endfunction()
# Table look-ups compare the key with every key of its chain: two long strings of different
# hashes (both hashed, as every key in a node and the key looked up are) differ without being
# read, and reading two of equal length is owed to the budget (luaGlueOwe): a look-up runs
# inside a table's resize, where no error may come.
set(_ltable_in ${_lua_src}/ltable.c)
set(_ltable_out ${CMAKE_BINARY_DIR}/generated/lua/ltable_counted.c)
_lua_read(_ltable ${_ltable_in})
_lua_edit(_ltable ${_ltable_in} "static unsigned int findindex (lua_State *L, Table *t, StkId key) {"
  "static int equalkeys (const TValue *k1, const TValue *k2) {
  if (ttislngstring(k1) && ttislngstring(k2) && tsvalue(k1) != tsvalue(k2)) {
    TString *a = tsvalue(k1), *b = tsvalue(k2);
    if (a->extra && b->extra && a->hash != b->hash) return 0;
    if (a->u.lnglen == b->u.lnglen) luaGlueOwe(a->u.lnglen);
  }
  return luaV_rawequalobj(k1, k2);
}


static unsigned int findindex (lua_State *L, Table *t, StkId key) {")
_lua_edit(_ltable ${_ltable_in} "      if (luaV_rawequalobj(gkey(n), key) ||"
  "      if (equalkeys(gkey(n), key) ||")
_lua_edit(_ltable ${_ltable_in} "    if (luaV_rawequalobj(gkey(n), key))\n      return gval(n);  /* that's it */"
  "    if (equalkeys(gkey(n), key))\n      return gval(n);  /* that's it */")
_lua_write_generated(_ltable ${_ltable_in} ${_ltable_out})
# The UTF-8 library reports each character it decodes or steps over as work.
set(_utf8_in ${_lua_src}/lutf8lib.c)
set(_utf8_out ${CMAKE_BINARY_DIR}/generated/lua/lutf8lib_counted.c)
_lua_read(_utf8 ${_utf8_in})
_lua_edit(_utf8 ${_utf8_in} "    const char *s1 = utf8_decode(s + posi, NULL);"
  "    const char *s1;\n    KORVAN_LUA_WORK(L, 1);\n    s1 = utf8_decode(s + posi, NULL);")
_lua_edit(_utf8 ${_utf8_in} "    int code;\n    s = utf8_decode(s, &code);"
  "    int code;\n    KORVAN_LUA_WORK(L, 1);\n    s = utf8_decode(s, &code);")
_lua_edit(_utf8 ${_utf8_in} "    while (posi > 0 && iscont(s + posi)) posi--;"
  "    while (posi > 0 && iscont(s + posi)) { KORVAN_LUA_WORK(L, 1); posi--; }")
_lua_edit(_utf8 ${_utf8_in} "           posi--;\n" "           KORVAN_LUA_WORK(L, 1);\n           posi--;\n")
_lua_edit(_utf8 ${_utf8_in} "           posi++;\n" "           KORVAN_LUA_WORK(L, 1);\n           posi++;\n")
_lua_edit(_utf8 ${_utf8_in} "    while (iscont(s + n)) n++;"
  "    while (iscont(s + n)) { KORVAN_LUA_WORK(L, 1); n++; }")
_lua_write_generated(_utf8 ${_utf8_in} ${_utf8_out})
# The auxiliary library's buffer (every library's results: rep, format, concat, gsub, io's
# reads...) reports the bytes it is asked for and those it copies when it grows.
set(_aux_in ${_lua_src}/lauxlib.c)
set(_aux_out ${CMAKE_BINARY_DIR}/generated/lua/lauxlib_counted.c)
_lua_read(_aux ${_aux_in})
_lua_edit(_aux ${_aux_in}
  "LUALIB_API char *luaL_prepbuffsize (luaL_Buffer *B, size_t sz) {\n  lua_State *L = B->L;\n"
  "LUALIB_API char *luaL_prepbuffsize (luaL_Buffer *B, size_t sz) {\n  lua_State *L = B->L;\n  KORVAN_LUA_WORK(L, sz);\n")
_lua_edit(_aux ${_aux_in}
  "    size_t newsize = B->size * 2;  /* double buffer size */\n"
  "    size_t newsize = B->size * 2;  /* double buffer size */\n    KORVAN_LUA_WORK(L, B->n);\n")
_lua_write_generated(_aux ${_aux_in} ${_aux_out})
# Chunks are read through one refill: the parser's work (load, loadfile, dofile, require) is
# reported by the bytes it is given.
set(_zio_in ${_lua_src}/lzio.c)
set(_zio_out ${CMAKE_BINARY_DIR}/generated/lua/lzio_counted.c)
_lua_read(_zio ${_zio_in})
_lua_edit(_zio ${_zio_in} "  buff = z->reader(L, z->data, &size);\n  lua_lock(L);\n"
  "  buff = z->reader(L, z->data, &size);\n  lua_lock(L);\n  if (buff != NULL) KORVAN_LUA_WORK(L, size);\n")
_lua_write_generated(_zio ${_zio_in} ${_zio_out})
# The collector: ephemeron convergence, quadratic at worst (each pass over the ephemeron
# tables may mark one more entry), is bounded by four passes' worth of the heap's entries an
# atomic phase; the tables left are then traversed as strong ones, which keeps their entries for
# this cycle only. The search of the object list that a finalizer's metatable starts is charged
# to the budget once it is done. The host's collection in steps is in glue/lgc_stepped.c, which
# includes the edited source.
set(_lgc_in ${_lua_src}/lgc.c)
set(_lgc_out ${CMAKE_BINARY_DIR}/generated/lua/lgc_counted.c)
_lua_read(_lgc ${_lgc_in})
_lua_edit(_lgc ${_lgc_in} "static void convergeephemerons (global_State *g) {
  int changed;
  do {
    GCObject *w;
    GCObject *next = g->ephemeron;  /* get ephemeron list */
    g->ephemeron = NULL;  /* tables may return to this list when traversed */
    changed = 0;
    while ((w = next) != NULL) {
      next = gco2t(w)->gclist;
      if (traverseephemeron(g, gco2t(w))) {  /* traverse marked some value? */
        propagateall(g);  /* propagate changes */
        changed = 1;  /* will have to revisit all ephemeron tables */
      }
    }
  } while (changed);
}"
"static size_t ephemeronleft;  /* entries convergence may still visit in this atomic phase */

static void convergeephemerons (global_State *g) {
  int changed;
  do {
    GCObject *w;
    GCObject *next = g->ephemeron;  /* get ephemeron list */
    g->ephemeron = NULL;  /* tables may return to this list when traversed */
    changed = 0;
    while ((w = next) != NULL) {
      Table *h = gco2t(w);
      size_t cost = h->sizearray + allocsizenode(h) + 1;
      next = h->gclist;
      if (cost > ephemeronleft) {  /* bound reached: a strong table from now on */
        ephemeronleft = 0;
        traversestrongtable(g, h);
        propagateall(g);
        changed = 1;
      }
      else {
        ephemeronleft -= cost;
        if (traverseephemeron(g, h)) {  /* traverse marked some value? */
          propagateall(g);  /* propagate changes */
          changed = 1;  /* will have to revisit all ephemeron tables */
        }
      }
    }
  } while (changed);
}")
_lua_edit(_lgc ${_lgc_in} "  g->gcstate = GCSinsideatomic;\n"
  "  g->gcstate = GCSinsideatomic;\n  ephemeronleft = 4 * (gettotalbytes(g) / sizeof(Node)) + 1024;\n")
_lua_edit(_lgc ${_lgc_in} "    for (p = &g->allgc; *p != o; p = &(*p)->next) { /* empty */ }"
  "    size_t searched = 0;\n    for (p = &g->allgc; *p != o; p = &(*p)->next) searched++;")
_lua_edit(_lgc ${_lgc_in} "    l_setbit(o->marked, FINALIZEDBIT);  /* mark it as such */\n"
  "    l_setbit(o->marked, FINALIZEDBIT);  /* mark it as such */\n    KORVAN_LUA_WORK(L, searched);\n")
_lua_write_generated(_lgc ${_lgc_in} ${_lgc_out})
# Calls: one from C code into a function (a library's callback, a metamethod, the host's own
# calls) and the entry of every C function are charged to the instruction budget as a call
# instruction is (luaGlueCall): a library that calls a C function per character or element
# would otherwise run a million calls on a few instructions. glue/ldo_binary.c includes it.
set(_ldo_in ${_lua_src}/ldo.c)
set(_ldo_out ${CMAKE_BINARY_DIR}/generated/lua/ldo_counted.c)
_lua_read(_ldo ${_ldo_in})
_lua_edit(_ldo ${_ldo_in}
  "      ci->callstatus = 0;\n      if (L->hookmask & LUA_MASKCALL)\n        luaD_hook(L, LUA_HOOKCALL, -1);\n"
  "      ci->callstatus = 0;\n      luaGlueCall(L);  /* a C function entered */\n      if (L->hookmask & LUA_MASKCALL)\n        luaD_hook(L, LUA_HOOKCALL, -1);\n")
_lua_edit(_ldo ${_ldo_in}
  "    stackerror(L);\n  if (!luaD_precall(L, func, nResults))  /* is a Lua function? */\n    luaV_execute(L);  /* call it */\n"
  "    stackerror(L);\n  if (!ttislcf(func) && !ttisCclosure(func)) {  /* C functions: on entry */\n    ptrdiff_t funcr = savestack(L, func);\n    luaGlueCall(L);\n    func = restorestack(L, funcr);\n  }\n  if (!luaD_precall(L, func, nResults))  /* is a Lua function? */\n    luaV_execute(L);  /* call it */\n")
_lua_write_generated(_ldo ${_ldo_in} ${_ldo_out})
# The math library's seed through the one checked conversion of a number to an integer.
set(_math_in ${_lua_src}/lmathlib.c)
set(_math_out ${CMAKE_BINARY_DIR}/generated/lua/lmathlib_ranged.c)
_lua_read(_math ${_math_in})
_lua_edit(_math ${_math_in} "  l_srand((unsigned int)(lua_Integer)luaL_checknumber(L, 1));"
  "  l_srand((unsigned int)luaGlueCheckedInteger(L, 1, luaL_checknumber(L, 1), LUA_MININTEGER, LUA_MAXINTEGER));")
_lua_write_generated(_math ${_math_in} ${_math_out})
# Wrappers that include the original with macros of their own.
set(_glue_dir ${CMAKE_SOURCE_DIR}/firmware/lua/glue)
list(REMOVE_ITEM _lua_files ${_lua_src}/lstrlib.c ${_lua_src}/lvm.c ${_lua_src}/ltablib.c ${_lua_src}/ltable.c
  ${_lua_src}/lgc.c
  ${_lua_src}/ldo.c ${_lua_src}/lbaselib.c ${_lua_src}/loadlib.c ${_lua_src}/lutf8lib.c
  ${_lua_src}/lauxlib.c ${_lua_src}/lzio.c ${_lua_src}/lmathlib.c)
list(APPEND _lua_files ${_strlib_out} ${_lvm_out} ${_utf8_out} ${_aux_out} ${_zio_out} ${_ltable_out} ${_math_out} ${_glue_dir}/lgc_stepped.c ${_glue_dir}/ltablib_counted.c
  ${_glue_dir}/ldo_binary.c ${_glue_dir}/lbaselib_text.c ${_glue_dir}/loadlib_text.c)
set(_sock_files "")
foreach(f ${_sock_core})
  list(APPEND _sock_files ${_sock_src}/${f}.c)
endforeach()
# TCP objects through a wrapper that gives the buffer functions of the types it calls.
list(REMOVE_ITEM _sock_files ${_sock_src}/tcp.c)
list(APPEND _sock_files ${_glue_dir}/tcp_typed.c)
# Waits (poll, select, sleep) no longer than the running app may still wait; UDP objects, the
# buffer and the MIME core through wrappers that also keep an app's sizes, positions and line
# lengths in range.
list(REMOVE_ITEM _sock_files ${_sock_src}/usocket.c ${_sock_src}/timeout.c ${_sock_src}/inet.c ${_sock_src}/udp.c
  ${_sock_src}/buffer.c ${_sock_src}/mime.c ${_sock_src}/select.c)
list(APPEND _sock_files ${_glue_dir}/usocket_bounded.c ${_glue_dir}/timeout_bounded.c ${_glue_dir}/inet_bounded.c
  ${_glue_dir}/udp_bounded.c ${_glue_dir}/buffer_sized.c ${_glue_dir}/mime_ranged.c ${_glue_dir}/select_ranged.c)
# The socket options' numbers kept within the field each goes to (luaGlueInRange): an int, a
# linger time (unsigned short), an interface index (unsigned int). A close that lingers waits in
# close() itself, whatever the socket's blocking mode: lingering with a time is turned off (the
# system then sends what is left after the close returns); an abortive close (time 0) stays.
set(_opt_in ${_sock_src}/options.c)
set(_opt_out ${CMAKE_BINARY_DIR}/generated/lua/options_ranged.c)
_lua_read(_opt ${_opt_in})
_lua_edit(_opt ${_opt_in} "    li.l_linger = (u_short) lua_tonumber(L, -1);"
  "    li.l_linger = (u_short) luaGlueInRange(lua_tonumber(L, -1), 0, 65535);\n    if (li.l_linger > 0) li.l_onoff = 0;")
_lua_edit(_opt ${_opt_in} "            val.ipv6mr_interface = (unsigned int) lua_tonumber(L, -1);"
  "            val.ipv6mr_interface = (unsigned int) luaGlueInRange(lua_tonumber(L, -1), 0, 4294967295.0);")
_lua_edit(_opt ${_opt_in} "    int val = (int) lua_tonumber(L, 3);"
  "    int val = (int) luaGlueInRange(lua_tonumber(L, 3), -2147483648.0, 2147483647.0);")
_lua_write_generated(_opt ${_opt_in} ${_opt_out})
list(REMOVE_ITEM _sock_files ${_sock_src}/options.c)
list(APPEND _sock_files ${_opt_out})
set_source_files_properties(${_lua_files} ${_sock_files} ${_luac_files}
  PROPERTIES LANGUAGE CXX)

set(_lua_glue ${CMAKE_SOURCE_DIR}/firmware/lua/glue/luaglue_interp.h)
set(_lua_defs LUA_32BITS LUA_COMPAT_5_2)

# The interpreter with the firmware's hooks (console sink, card path mapping).
add_library(korvan_lua_core OBJECT ${_lua_files})
set_target_properties(korvan_lua_core PROPERTIES UNITY_BUILD OFF POSITION_INDEPENDENT_CODE ON)
target_include_directories(korvan_lua_core PUBLIC ${_lua_src})
target_include_directories(korvan_lua_core PRIVATE ${CMAKE_BINARY_DIR}/generated/lua)
target_compile_definitions(korvan_lua_core PUBLIC ${_lua_defs})
target_compile_options(korvan_lua_core PRIVATE -w -include ${_lua_glue})

# luac for this configuration (plain output, no hooks), run at build time.
add_executable(korvan_luac ${_luac_files})
set_target_properties(korvan_luac PROPERTIES UNITY_BUILD OFF)
target_include_directories(korvan_luac PRIVATE ${_lua_src})
target_compile_definitions(korvan_luac PRIVATE ${_lua_defs})
target_compile_options(korvan_luac PRIVATE -w)

# LuaSocket's Lua modules as embedded chunks.
set(_sock_modules
  "socket=socket.lua" "socket.ftp=ftp.lua" "socket.http=http.lua" "socket.headers=headers.lua"
  "socket.smtp=smtp.lua" "socket.tp=tp.lua" "socket.url=url.lua" "socket.mbox=mbox.lua"
  "mime=mime.lua" "ltn12=ltn12.lua")
set(_chunk_dir ${CMAKE_BINARY_DIR}/generated/luachunks)
set(_chunk_outputs "")
set(_chunk_specs "")
foreach(m ${_sock_modules})
  string(REPLACE "=" ";" _pair "${m}")
  list(GET _pair 0 _mod)
  list(GET _pair 1 _file)
  string(REPLACE "." "_" _sym "${_mod}")
  set(_out ${_chunk_dir}/${_sym}.luac)
  add_custom_command(OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_chunk_dir}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:korvan_luac> -s -o ${_out} ${_sock_src}/${_file}
    DEPENDS korvan_luac ${_sock_src}/${_file}
    COMMENT "Compiling the Lua module ${_mod}"
    VERBATIM)
  list(APPEND _chunk_outputs ${_out})
  list(APPEND _chunk_specs "${_mod}=${_out}")
endforeach()
set(_chunks_cpp ${_chunk_dir}/luachunks.cpp)
add_custom_command(OUTPUT ${_chunks_cpp}
  COMMAND ${CMAKE_COMMAND} "-DSPECS=${_chunk_specs}" -DOUT=${_chunks_cpp}
          -P ${CMAKE_SOURCE_DIR}/cmake/LuaChunks.cmake
  DEPENDS ${_chunk_outputs} ${CMAKE_SOURCE_DIR}/cmake/LuaChunks.cmake
  COMMENT "Embedding LuaSocket's compiled modules"
  VERBATIM)

add_library(korvan_lua STATIC $<TARGET_OBJECTS:korvan_lua_core> ${_sock_files} ${_chunks_cpp}
  ${CMAKE_SOURCE_DIR}/firmware/lua/glue/luaglue.cpp)
set_target_properties(korvan_lua PROPERTIES UNITY_BUILD OFF)
target_include_directories(korvan_lua PUBLIC ${_lua_src} ${_sock_src})
target_compile_definitions(korvan_lua PUBLIC ${_lua_defs})
target_compile_options(korvan_lua PRIVATE -w -include ${_lua_glue})

# The same interpreter and LuaSocket with coverage for the libFuzzer targets of the Lua host
# (tests/fuzz): linked there as objects ahead of korvan_lua, whose members are then never
# pulled in.
if(KORVAN_TESTS AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_library(korvan_lua_fuzzcov OBJECT ${_lua_files} ${_sock_files} ${_chunks_cpp}
    ${CMAKE_SOURCE_DIR}/firmware/lua/glue/luaglue.cpp)
  set_target_properties(korvan_lua_fuzzcov PROPERTIES UNITY_BUILD OFF EXCLUDE_FROM_ALL ON)
  target_include_directories(korvan_lua_fuzzcov PUBLIC ${_lua_src} ${_sock_src})
  target_include_directories(korvan_lua_fuzzcov PRIVATE ${CMAKE_BINARY_DIR}/generated/lua)
  target_compile_definitions(korvan_lua_fuzzcov PUBLIC ${_lua_defs})
  target_compile_options(korvan_lua_fuzzcov PRIVATE -w -include ${_lua_glue} -fsanitize=fuzzer-no-link,address,undefined
    -fno-sanitize-recover=undefined)
endif()
